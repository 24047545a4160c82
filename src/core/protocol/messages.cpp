/*
 * Decodes the JSON messages received from the Python side into the IncomingMessage variant, and
 * encodes the messages the client sends. Decoding parses the text with a per-thread simdjson
 * parser and splits the {"action","payload"} envelope. It then dispatches on the action to one
 * converter per payload, and each converter copies what it needs into owned strings and controls.
 * Any shape error goes through fail and throws DecodeError, so a message is accepted whole or not
 * at all. Encoding builds nlohmann::ordered_json objects so that keys leave in insertion order,
 * and envelopeText wraps them.
 */
#include "core/protocol/messages.h"

#include "core/util/text.h"

#include <simdjson.h>

#include <array>
#include <nlohmann/json.hpp>

namespace kelvane::protocol {
namespace dom = simdjson::dom;
namespace {

// Entry i must be the name of the enumerator whose value is i, because messageActionName casts the
// action to an index and messageActionFromName casts the index back. A new action needs its name
// at the same position and a larger count.
constexpr std::array<std::string_view, 13> kActionNames = {
    "registerWebClient", "pageEventFromWeb",   "updateControlProps", "appBecomeActive",     "appBecomeInactive",
    "sessionCrashed",    "invokeMethod",       "addPageControls",    "replacePageControls", "pageControlsBatch",
    "appendControlProps", "cleanControl",      "removeControl"};

[[noreturn]] void fail(std::string what) { throw DecodeError(std::move(what)); }

dom::object asObject(dom::element e, std::string_view what)
{
    dom::object object;
    if (e.get(object) != simdjson::SUCCESS)
        fail(std::string(what) + " must be a JSON object");
    return object;
}

// A missing key throws with the key in the text, for example: message lacks "payload".
dom::element required(dom::object object, std::string_view key, std::string_view what)
{
    dom::element value;
    if (object.at_key(key).get(value) != simdjson::SUCCESS)
        fail(std::string(what) + " lacks \"" + std::string(key) + "\"");
    return value;
}

// Unlike required, an absent key gives nullopt. A present JSON null still comes back as an
// element, so callers test is_null themselves.
std::optional<dom::element> optional(dom::object object, std::string_view key)
{
    dom::element value;
    if (object.at_key(key).get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return value;
}

std::string_view asString(dom::element e, std::string_view what)
{
    std::string_view s;
    if (e.get(s) != simdjson::SUCCESS)
        fail(std::string(what) + " must be a string");
    return s;
}

// JSON null gives nullopt, and any other non-string value throws, so a number is never read as
// text.
std::optional<std::string> asOptionalString(dom::element e, std::string_view what)
{
    if (e.is_null())
        return std::nullopt;
    return std::string(asString(e, what));
}

// An empty array gives an empty list. Every item must be a string, and the error names the list
// but not the index that failed.
std::vector<std::string> asStringList(dom::element e, std::string_view what)
{
    dom::array array;
    if (e.get(array) != simdjson::SUCCESS)
        fail(std::string(what) + " must be an array");
    std::vector<std::string> out;
    out.reserve(array.size());
    for (dom::element item : array)
        out.emplace_back(asString(item, what));
    return out;
}

// The one-letter keys i, p, t, n and c fill the control's id, pid, type, name and childIds. Every
// other key, including any other single letter, becomes an attribute whose value must be a string.
// If a structural key repeats, the later value overwrites the earlier one.
ControlPtr controlFromJson(dom::element e)
{
    dom::object object = asObject(e, "control");
    auto control = std::make_shared<Control>();
    std::vector<AttributeMap::Entry> attrs;
    attrs.reserve(object.size());
    bool hasId = false, hasPid = false, hasType = false, hasChildren = false;
    for (auto field : object) {
        const std::string_view key = field.key;
        if (key.size() == 1) {
            switch (key[0]) {
            case 'i':
                control->id = asString(field.value, "control \"i\"");
                hasId = true;
                continue;
            case 'p':
                control->pid = asString(field.value, "control \"p\"");
                hasPid = true;
                continue;
            // The type is stored lower-cased byte by byte, and the spelling as sent is kept in
            // sentType only when it differs. "TextField" gives type "textfield" and sentType
            // "TextField", while "text" leaves sentType untouched.
            case 't': {
                auto type = asString(field.value, "control \"t\"");
                control->type.resize(type.size());
                for (std::size_t k = 0; k < type.size(); ++k)
                    control->type[k] = text::toLowerAscii(type[k]);
                if (control->type != type)
                    control->sentType = type;
                hasType = true;
                continue;
            }
            // The name may be null, which gives nullopt, and the check after the loop does not
            // require it.
            case 'n':
                control->name = asOptionalString(field.value, "control \"n\"");
                continue;
            case 'c':
                control->childIds = asStringList(field.value, "control \"c\"");
                hasChildren = true;
                continue;
            default:
                break;
            }
        }
        std::string_view value;
        if (field.value.get(value) != simdjson::SUCCESS)
            fail("attribute \"" + std::string(key) + "\" of a control must be a string");
        attrs.emplace_back(std::string(key), std::string(value));
    }
    // The check runs after the loop because JSON keys may come in any order.
    if (!hasId || !hasPid || !hasType || !hasChildren)
        fail("control record lacks one of \"i\", \"p\", \"t\", \"c\"");
    control->attrs = AttributeMap(std::move(attrs));
    return control;
}

std::vector<ControlPtr> controlList(dom::element e)
{
    dom::array array;
    if (e.get(array) != simdjson::SUCCESS)
        fail("\"controls\" must be an array");
    std::vector<ControlPtr> out;
    out.reserve(array.size());
    for (dom::element item : array)
        out.push_back(controlFromJson(item));
    return out;
}

// The key "i" of an entry becomes its id, and every other key becomes a (name, value) pair in send
// order. {"i":"5","value":null} gives id "5" and one pair whose value is nullopt. An entry without
// "i" keeps id nullopt and does not fail.
PropsList propsList(dom::object payload)
{
    dom::array array;
    if (required(payload, "props", "props payload").get(array) != simdjson::SUCCESS)
        fail("\"props\" must be an array");
    PropsList out;
    out.reserve(array.size());
    for (dom::element item : array) {
        PropsEntry entry;
        for (auto field : asObject(item, "props entry")) {
            auto value = asOptionalString(field.value, "props value");
            if (field.key == "i")
                entry.id = std::move(value);
            else
                entry.values.emplace_back(std::string(field.key), std::move(value));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<std::string> idList(dom::object payload)
{
    return asStringList(required(payload, "ids", "payload"), "\"ids\"");
}

// Both keys are required even when their arrays are empty. The braced list evaluates left to
// right, so a bad control is reported before a bad trimIDs.
AddPageControlsPayload addPageControls(dom::object payload)
{
    return {controlList(required(payload, "controls", "addPageControls")),
            asStringList(required(payload, "trimIDs", "addPageControls"), "\"trimIDs\"")};
}

// An absent, null or empty "error" does not count as failed, and then a session is required.
// {"appInactive":false,"error":""} throws, while {"appInactive":false,"error":"x"} decodes with no
// session.
RegisterWebClientResponse registerResponse(dom::object payload)
{
    RegisterWebClientResponse response;
    if (required(payload, "appInactive", "registration response").get(response.appInactive) != simdjson::SUCCESS)
        fail("\"appInactive\" must be a boolean");
    if (auto error = optional(payload, "error"))
        response.error = asOptionalString(*error, "\"error\"");
    auto session = optional(payload, "session");
    if (session && !session->is_null()) {
        dom::object s = asObject(*session, "\"session\"");
        SessionPayload out;
        out.id = asString(required(s, "id", "session"), "session \"id\"");
        dom::object controls = asObject(required(s, "controls", "session"), "session \"controls\"");
        out.controls.reserve(controls.size());
        // Controls are keyed by the object's keys as sent, not by their "i" fields, and a repeated
        // key keeps the last control.
        for (auto field : controls)
            out.controls.insert_or_assign(std::string(field.key), controlFromJson(field.value));
        response.session = std::move(out);
    }
    if (!response.failed() && !response.session)
        fail("registration response without an error lacks \"session\"");
    return response;
}

// An absent or null "arguments" gives an empty list, and each argument value must be a string.
// Repeated argument names are all kept.
InvokeMethodPayload invokeMethod(dom::object payload)
{
    InvokeMethodPayload out;
    out.methodId = asString(required(payload, "methodId", "invokeMethod"), "\"methodId\"");
    out.methodName = asString(required(payload, "methodName", "invokeMethod"), "\"methodName\"");
    out.controlId = asString(required(payload, "controlId", "invokeMethod"), "\"controlId\"");
    if (auto args = optional(payload, "arguments"); args && !args->is_null()) {
        for (auto field : asObject(*args, "\"arguments\""))
            out.arguments.emplace_back(std::string(field.key), std::string(asString(field.value, "argument")));
    }
    return out;
}

// The payload element still points into the parser's document, so it is valid only until the next
// parse on this thread.
struct Envelope {
    MessageAction action;
    dom::element payload;
};

Envelope envelope(dom::element root)
{
    dom::object object = asObject(root, "message");
    auto name = asString(required(object, "action", "message"), "\"action\"");
    auto action = messageActionFromName(name);
    if (!action)
        fail("unknown action \"" + std::string(name) + "\"");
    return {*action, required(object, "payload", "message")};
}

// Each item is a full envelope of its own. An unknown action name throws and drops the whole
// message. A known action other than the four handled here is skipped without its payload being
// examined.
PageControlsBatchPayload batch(dom::element payload)
{
    dom::array array;
    if (payload.get(array) != simdjson::SUCCESS)
        fail("\"pageControlsBatch\" payload must be an array");
    PageControlsBatchPayload out;
    for (dom::element item : array) {
        auto entry = envelope(item);
        switch (entry.action) {
        case MessageAction::AddPageControls:
            out.entries.emplace_back(addPageControls(asObject(entry.payload, "payload")));
            break;
        case MessageAction::UpdateControlProps:
            out.entries.emplace_back(UpdateControlPropsPayload{propsList(asObject(entry.payload, "payload"))});
            break;
        case MessageAction::CleanControl:
            out.entries.emplace_back(CleanControlPayload{idList(asObject(entry.payload, "payload"))});
            break;
        case MessageAction::RemoveControl:
            out.entries.emplace_back(RemoveControlPayload{idList(asObject(entry.payload, "payload"))});
            break;
        default:
            break; // other actions have no effect inside a batch
        }
    }
    return out;
}

// How much of the payload is checked depends on the action. pageEventFromWeb accepts anything,
// appBecomeActive needs only an object, and every other action reads its required keys.
IncomingMessage decodePayload(MessageAction action, dom::element payload)
{
    switch (action) {
    case MessageAction::RegisterWebClient:
        return registerResponse(asObject(payload, "payload"));
    case MessageAction::PageEventFromWeb:
        return PageEventFromWebPayload{};
    case MessageAction::UpdateControlProps:
        return UpdateControlPropsPayload{propsList(asObject(payload, "payload"))};
    case MessageAction::AppBecomeActive:
        // The result is discarded; the call only requires the payload to be an object.
        asObject(payload, "payload");
        return AppBecomeActivePayload{};
    case MessageAction::AppBecomeInactive:
        return AppBecomeInactivePayload{std::string(
            asString(required(asObject(payload, "payload"), "message", "appBecomeInactive"), "\"message\""))};
    case MessageAction::SessionCrashed:
        return SessionCrashedPayload{std::string(
            asString(required(asObject(payload, "payload"), "message", "sessionCrashed"), "\"message\""))};
    case MessageAction::InvokeMethod:
        return invokeMethod(asObject(payload, "payload"));
    case MessageAction::AddPageControls:
        return addPageControls(asObject(payload, "payload"));
    case MessageAction::ReplacePageControls: {
        dom::object object = asObject(payload, "payload");
        ReplacePageControlsPayload out;
        out.ids = idList(object);
        out.controls = controlList(required(object, "controls", "replacePageControls"));
        if (required(object, "remove", "replacePageControls").get(out.remove) != simdjson::SUCCESS)
            fail("\"remove\" must be a boolean");
        return out;
    }
    case MessageAction::PageControlsBatch:
        return batch(payload);
    case MessageAction::AppendControlProps:
        return AppendControlPropsPayload{propsList(asObject(payload, "payload"))};
    case MessageAction::CleanControl:
        return CleanControlPayload{idList(asObject(payload, "payload"))};
    case MessageAction::RemoveControl:
        return RemoveControlPayload{idList(asObject(payload, "payload"))};
    }
    // This is reached only when action holds a value that no case names. fail does not return, so
    // no value is needed here.
    fail("unknown action");
}

dom::parser& threadParser()
{
    // One parser per thread keeps its buffers between messages.
    thread_local dom::parser parser;
    return parser;
}

// The returned element points into this thread's parser and stays valid only until the next parse
// on the same thread. This is why every decoder copies into owned values before returning. Passing
// true lets simdjson copy the text into a padded buffer, because a string_view carries no padding.
dom::element parse(std::string_view text)
{
    dom::element root;
    auto error = threadParser().parse(text.data(), text.size(), true).get(root);
    if (error != simdjson::SUCCESS)
        fail(std::string("invalid JSON: ") + simdjson::error_message(error));
    return root;
}

} // namespace

std::string_view messageActionName(MessageAction action) { return kActionNames[static_cast<std::size_t>(action)]; }

// The name must match exactly, case included, and any other name gives nullopt.
std::optional<MessageAction> messageActionFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name)
            return static_cast<MessageAction>(i);
    return std::nullopt;
}

// Returns the first argument with that name in send order, or nullptr. The pointer stays valid
// only while this payload's arguments are unchanged.
const std::string* InvokeMethodPayload::argument(std::string_view name) const
{
    for (const auto& [key, value] : arguments)
        if (key == name)
            return &value;
    return nullptr;
}

// If the parse, the envelope or the payload throws, the caller receives no partial message.
IncomingMessage decodeMessage(std::string_view text)
{
    auto entry = envelope(parse(text));
    return decodePayload(entry.action, entry.payload);
}

ControlPtr decodeControl(std::string_view json) { return controlFromJson(parse(json)); }

// ---- encoding ----

namespace {
// ordered_json writes "action" before "payload". dump(-1) gives compact text, and invalid UTF-8 is
// replaced rather than thrown.
std::string envelopeText(MessageAction action, nlohmann::ordered_json payload)
{
    nlohmann::ordered_json message;
    message["action"] = messageActionName(action);
    message["payload"] = std::move(payload);
    // Replace, not throw, on invalid UTF-8: a bad byte in one text must not take the session down.
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// nullopt encodes as JSON null and not as an empty string, so the receiver can tell the two apart.
nlohmann::ordered_json optionalText(const std::optional<std::string>& value)
{
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
} // namespace

// Every field goes out as a JSON string in the order listed, including the sizes and the "false"
// defaults of the flags.
std::string encodeRegisterWebClient(const RegisterWebClientRequest& r)
{
    nlohmann::ordered_json payload = {
        {"pageName", r.pageName},       {"pageRoute", r.pageRoute},     {"pageWidth", r.pageWidth},
        {"pageHeight", r.pageHeight},   {"windowWidth", r.windowWidth}, {"windowHeight", r.windowHeight},
        {"windowTop", r.windowTop},     {"windowLeft", r.windowLeft},   {"isPWA", r.isPWA},
        {"isWeb", r.isWeb},             {"isDebug", r.isDebug},         {"platform", r.platform},
        {"platformBrightness", r.platformBrightness}, {"media", r.media}, {"sessionId", r.sessionId}};
    return envelopeText(MessageAction::RegisterWebClient, std::move(payload));
}

std::string encodePageEvent(std::string_view target, std::string_view name, const std::optional<std::string>& data)
{
    nlohmann::ordered_json payload;
    payload["eventTarget"] = target;
    payload["eventName"] = name;
    payload["eventData"] = optionalText(data);
    return envelopeText(MessageAction::PageEventFromWeb, std::move(payload));
}

// This is the reverse of propsList: "i" is always written first, as null when the id is nullopt,
// and then each pair follows in order. A later pair with a name already present, including "i",
// overwrites that key, because operator[] assigns.
std::string encodeUpdateControlProps(const PropsList& props)
{
    auto list = nlohmann::ordered_json::array();
    for (const auto& entry : props) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        object["i"] = optionalText(entry.id);
        for (const auto& [key, value] : entry.values)
            object[key] = optionalText(value);
        list.push_back(std::move(object));
    }
    return envelopeText(MessageAction::UpdateControlProps, {{"props", std::move(list)}});
}

// This text has no envelope. Absent result or error values are written as null.
std::string encodeInvokeMethodResult(const InvokeMethodResult& r)
{
    nlohmann::ordered_json object;
    object["method_id"] = r.methodId;
    object["result"] = optionalText(r.result);
    object["error"] = optionalText(r.error);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string webPageName(std::string_view uri)
{
    std::string_view path = uri;
    if (auto scheme = uri.find("://"); scheme != std::string_view::npos) {
        auto rest = uri.substr(scheme + 3);
        auto slash = rest.find_first_of("/?#");
        path = (slash == std::string_view::npos || rest[slash] != '/') ? std::string_view{} : rest.substr(slash);
        path = path.substr(0, path.find_first_of("?#"));
    }
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    // Keeps the text up to the second slash: "a/b/c" becomes "a/b", while "a" and "a/b" stay as
    // they are.
    if (auto first = path.find('/'); first != std::string_view::npos) {
        auto second = path.find('/', first + 1);
        if (second != std::string_view::npos)
            path = path.substr(0, second);
    }
    return std::string(path);
}

} // namespace kelvane::protocol
