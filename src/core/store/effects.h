#pragma once
// The outside world as the reducer's side effects see it. The session, the window and the
// platform services implement these; tests use doubles. Effects run on the UI thread after
// the state was replaced; asynchronous ones complete later on the same thread and only send.

#include "core/app_state.h"
#include "core/protocol/messages.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct MethodResult {
    std::optional<std::string> result;
    std::optional<std::string> error;
};
using MethodArguments = std::vector<std::pair<std::string, std::string>>;
using MethodReply = std::function<void(MethodResult)>;
// A control's handler for methods the Python side invokes on it; it replies once, maybe later.
using MethodHandler = std::function<void(const std::string& methodName, const MethodArguments&, MethodReply)>;

struct RegistrationValues {
    std::string pageName;
    std::string pageRoute;
    std::string pageWidth;
    std::string pageHeight;
    std::string windowWidth;
    std::string windowHeight;
    std::string windowTop;
    std::string windowLeft;
    std::string platform;
    std::string platformBrightness;
    std::string media;
};

class SessionPort {
public:
    virtual ~SessionPort() = default;
    virtual void registerWebClient(const RegistrationValues& values) = 0;
    virtual void connect(const std::string& address) = 0;
    virtual void registerWebClientInternal() = 0;
    virtual void sendPageEvent(const std::string& target, const std::string& name,
                               const std::optional<std::string>& data) = 0;
    // Sends "updateControlProps" to the Python side only (the reducer already changed the local record).
    virtual void sendControlProps(const protocol::PropsList& props) = 0;
    // The handler a control registered for its id, or nullptr.
    [[nodiscard]] virtual const MethodHandler* methodHandler(const std::string& controlId) const = 0;
};

class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual void readWindowMedia(std::function<void(WindowMediaData)> done) = 0;
    virtual void toFront() = 0;
    virtual void startDragging() = 0;
};

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // Error text when the request could not be made.
    virtual std::optional<std::string> setText(const std::string& text) = 0;
    virtual void getText(std::function<void(std::optional<std::string> text, std::optional<std::string> error)> done) = 0;
};

class UrlLauncherPort {
public:
    virtual ~UrlLauncherPort() = default;
    virtual void open(const std::string& url, const std::optional<std::string>& windowName) = 0;
    virtual void canOpen(const std::string& url, std::function<void(bool)> done) = 0;
    virtual void closeInAppWebView() = 0;
    // Error text on failure.
    virtual std::optional<std::string> setBrowserContextMenuEnabled(bool enabled) = 0;
};

class PreferencesPort {
public:
    virtual ~PreferencesPort() = default;
    virtual bool set(const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual std::optional<std::string> get(const std::string& key) const = 0;
    [[nodiscard]] virtual bool containsKey(const std::string& key) const = 0;
    [[nodiscard]] virtual std::vector<std::string> keys() const = 0;
    virtual bool remove(const std::string& key) = 0;
    virtual bool clear() = 0;
};

// What effects may reach. Any member may be null (a shell without a window, a test); effects
// that need a missing service do nothing.
struct EffectContext {
    SessionPort* session = nullptr;
    WindowPort* window = nullptr;
    ClipboardPort* clipboard = nullptr;
    UrlLauncherPort* urlLauncher = nullptr;
    PreferencesPort* preferences = nullptr;
};

using Effect = std::function<void(EffectContext&)>;

// Opens a "url" attribute's address: in an external application for "_blank"; popups do nothing here.
void openWebBrowser(EffectContext& context, const std::string& url, const std::optional<std::string>& windowName,
                    bool popup = false);

} // namespace kelvane
