#pragma once
// The UI protocol's records: the {"action", "payload"} envelope, the payloads the Python side
// sends (decoded with simdjson), and the ones the client sends (encoded with nlohmann::json).

#include "core/app_state.h"
#include "core/control.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvane::protocol {

// Thrown for every received text that does not decode; the message is dropped as a whole.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class MessageAction {
    RegisterWebClient,
    PageEventFromWeb,
    UpdateControlProps,
    AppBecomeActive,
    AppBecomeInactive,
    SessionCrashed,
    InvokeMethod,
    AddPageControls,
    ReplacePageControls,
    PageControlsBatch,
    AppendControlProps,
    CleanControl,
    RemoveControl,
};
[[nodiscard]] std::string_view messageActionName(MessageAction action);
[[nodiscard]] std::optional<MessageAction> messageActionFromName(std::string_view name);

// ---- Python to client ----

struct SessionPayload {
    std::string id;
    ControlMap controls; // keyed by the map's keys as sent
};

struct RegisterWebClientResponse {
    std::optional<SessionPayload> session;
    bool appInactive = false;
    std::optional<std::string> error;
    [[nodiscard]] bool failed() const { return error && !error->empty(); }
};

// One entry of "props": the control id and attribute name → value (nullopt for JSON null).
struct PropsEntry {
    std::optional<std::string> id;
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
};
using PropsList = std::vector<PropsEntry>;

struct UpdateControlPropsPayload {
    PropsList props;
};
struct AppendControlPropsPayload {
    PropsList props;
};
struct AddPageControlsPayload {
    std::vector<ControlPtr> controls;
    std::vector<std::string> trimIds;
};
struct ReplacePageControlsPayload {
    std::vector<std::string> ids;
    std::vector<ControlPtr> controls;
    bool remove = false;
};
struct RemoveControlPayload {
    std::vector<std::string> ids;
};
struct CleanControlPayload {
    std::vector<std::string> ids;
};
// Entries of a batch that have an effect; entries of any other action are skipped when decoding.
using BatchEntry = std::variant<AddPageControlsPayload, UpdateControlPropsPayload, CleanControlPayload, RemoveControlPayload>;
struct PageControlsBatchPayload {
    std::vector<BatchEntry> entries;
};

struct InvokeMethodPayload {
    std::string methodId;
    std::string methodName;
    std::string controlId;
    std::vector<std::pair<std::string, std::string>> arguments; // in the order sent
    [[nodiscard]] const std::string* argument(std::string_view name) const;
};
struct SessionCrashedPayload {
    std::string message;
};
struct AppBecomeInactivePayload {
    std::string message;
};
struct AppBecomeActivePayload {};
struct PageEventFromWebPayload {}; // received ones are ignored

using IncomingMessage =
    std::variant<RegisterWebClientResponse, PageEventFromWebPayload, UpdateControlPropsPayload, AppBecomeActivePayload,
                 AppBecomeInactivePayload, SessionCrashedPayload, InvokeMethodPayload, AddPageControlsPayload,
                 ReplacePageControlsPayload, PageControlsBatchPayload, AppendControlPropsPayload, CleanControlPayload,
                 RemoveControlPayload>;

// Decodes one received message text (UTF-8 JSON). Throws DecodeError. O(size of the text).
[[nodiscard]] IncomingMessage decodeMessage(std::string_view text);

// A control record from its JSON text (the form used inside messages). Throws DecodeError.
[[nodiscard]] ControlPtr decodeControl(std::string_view json);

// ---- client to Python ----

struct RegisterWebClientRequest {
    std::string pageName;
    std::string pageRoute;
    std::string pageWidth;
    std::string pageHeight;
    std::string windowWidth;
    std::string windowHeight;
    std::string windowTop;
    std::string windowLeft;
    std::string isPWA = "false";
    std::string isWeb = "false";
    std::string isDebug = "false";
    std::string platform;
    std::string platformBrightness;
    std::string media;
    std::string sessionId;
};

struct InvokeMethodResult {
    std::string methodId;
    std::optional<std::string> result;
    std::optional<std::string> error;
};

// Each returns the whole envelope as JSON text, keys in protocol order.
[[nodiscard]] std::string encodeRegisterWebClient(const RegisterWebClientRequest& request);
[[nodiscard]] std::string encodePageEvent(std::string_view target, std::string_view name,
                                          const std::optional<std::string>& data);
[[nodiscard]] std::string encodeUpdateControlProps(const PropsList& props);
// The JSON text of the result object (sent as the data of an "invoke_method_result" page event).
[[nodiscard]] std::string encodeInvokeMethodResult(const InvokeMethodResult& result);

// The page name for registration: the URI's path without one leading and one trailing "/",
// cut to its first two "/"-separated parts.
[[nodiscard]] std::string webPageName(std::string_view pageUri);

} // namespace kelvane::protocol
