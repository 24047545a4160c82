/*
 * Carries out a method the Python side invokes. With no control id it is a page method:
 * runPageMethod dispatches on its name to the ports in EffectContext, and names starting with
 * "clientStorage:" go to the preferences. With a control id the call goes to the handler the
 * session holds for that control. Every answer travels back as an "invoke_method_result" page
 * event through the session, built by Invocation::reply; methods that answer nothing send nothing.
 */
#include "core/store/methods.h"

#include "core/util/log.h"
#include "core/util/text.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

// The text after this prefix is the operation, e.g. "clientStorage:getkeys" runs "getkeys";
// operations match case-sensitively.
constexpr std::string_view kClientStoragePrefix = "clientStorage:";

// Holds references only, so it must not outlive the runInvokeMethod call that made it; reply()
// serves work that finishes later.
struct Invocation {
    EffectContext& context;
    const protocol::InvokeMethodPayload& payload;

    [[nodiscard]] const std::string& required(std::string_view name) const
    {
        if (const auto* value = payload.argument(name))
            return *value;
        // Not caught in this file for page methods: a missing argument leaves runInvokeMethod as a
        // MethodError and sends no reply.
        throw MethodError("method \"" + payload.methodName + "\" needs the argument \"" + std::string(name) + "\"");
    }

    // Replies later, possibly after the invocation object is gone: captures only copies.
    [[nodiscard]] MethodReply reply() const
    {
        // Only the pointer is copied; the session itself must still exist when the reply runs.
        SessionPort* session = context.session;
        return [session, methodId = payload.methodId](MethodResult r) {
            if (!session)
                return;
            session->sendPageEvent("page", "invoke_method_result",
                                   protocol::encodeInvokeMethodResult({methodId, std::move(r.result), std::move(r.error)}));
        };
    }
};

std::string boolText(bool value) { return value ? "true" : "false"; }

void runClientStorage(const Invocation& call, const std::string& operation)
{
    PreferencesPort* prefs = call.context.preferences;
    std::optional<std::string> result;
    if (operation == "set") {
        const auto& key = call.required("key");
        const auto& value = call.required("value");
        // Both arguments are required even without preferences, which then answers "false".
        result = boolText(prefs && prefs->set(key, value));
    } else if (operation == "get") {
        const auto& key = call.required("key");
        // The stored text is returned JSON-encoded (abc becomes "abc" with quotes); a missing key
        // or missing preferences leaves the result empty but still replies.
        if (auto value = prefs ? prefs->get(key) : std::nullopt)
            result = nlohmann::json(*value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if (operation == "containskey") {
        result = boolText(prefs && prefs->containsKey(call.required("key")));
    } else if (operation == "getkeys") {
        // Without a key_prefix every key is listed.
        const auto* prefix = call.payload.argument("key_prefix");
        auto keys = nlohmann::json::array();
        if (prefs)
            for (const auto& key : prefs->keys())
                if (!prefix || text::startsWith(key, *prefix))
                    keys.push_back(key);
        result = keys.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if (operation == "remove") {
        result = boolText(prefs && prefs->remove(call.required("key")));
    } else if (operation == "clear") {
        result = boolText(prefs && prefs->clear());
    } else {
        // No reply is sent for them.
        return; // unknown operations are ignored
    }
    call.reply()({std::move(result), std::nullopt});
}

std::optional<int> integerArgument(const Invocation& call, std::string_view name)
{
    const auto* value = call.payload.argument(name);
    if (!value)
        return std::nullopt;
    auto parsed = text::parseInt(*value);
    // Out-of-range text such as "3000000000" counts as absent, like text that does not parse.
    if (!parsed || *parsed < std::numeric_limits<int>::min() || *parsed > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*parsed);
}

void runPageMethod(const Invocation& call)
{
    const auto& name = call.payload.methodName;
    auto& context = call.context;
    if (name == "closeInAppWebView") {
        if (context.urlLauncher)
            context.urlLauncher->closeInAppWebView();
    } else if (name == "launchUrl") {
        const auto& url = call.required("url");
        const auto* windowName = call.payload.argument("web_window_name");
        const auto* popup = call.payload.argument("web_popup_window");
        // Width and height only size popups, which open nothing on the desktop; still read them like the protocol says.
        (void)integerArgument(call, "window_width");
        (void)integerArgument(call, "window_height");
        // Only a popup value of "true", in any case, makes it a popup, and a popup opens nothing.
        openWebBrowser(context, url, windowName ? std::optional(*windowName) : std::nullopt,
                       popup && text::toLower(*popup) == "true");
    } else if (name == "canLaunchUrl") {
        const auto& url = call.required("url");
        auto reply = call.reply();
        if (context.urlLauncher)
            context.urlLauncher->canOpen(url, [reply](bool can) { reply({boolText(can), std::nullopt}); });
        else
            reply({boolText(false), std::nullopt});
    } else if (name == "setClipboard") {
        // Without data or a clipboard nothing happens; a successful set sends no reply, only an
        // error does.
        if (const auto* data = call.payload.argument("data"); data && context.clipboard)
            if (auto error = context.clipboard->setText(*data))
                call.reply()({std::nullopt, *error});
    } else if (name == "getClipboard") {
        auto reply = call.reply();
        if (context.clipboard)
            context.clipboard->getText([reply](std::optional<std::string> text, std::optional<std::string> error) {
                // When an error comes, any text is dropped so the reply holds only the error.
                reply({error ? std::nullopt : std::move(text), std::move(error)});
            });
        else
            reply({std::nullopt, std::nullopt});
    } else if (name == "enableBrowserContextMenu" || name == "disableBrowserContextMenu") {
        if (context.urlLauncher)
            if (auto error = context.urlLauncher->setBrowserContextMenuEnabled(name == "enableBrowserContextMenu"))
                call.reply()({std::nullopt, *error});
    } else if (name == "windowToFront") {
        if (context.window)
            context.window->toFront();
    } else if (name == "windowStartDragging") {
        if (context.window)
            context.window->startDragging();
    }
    // Tested after the chain: no name above starts with the prefix, so a storage name runs only
    // here.
    if (text::startsWith(name, kClientStoragePrefix))
        runClientStorage(call, name.substr(kClientStoragePrefix.size()));
}

} // namespace

void runInvokeMethod(EffectContext& context, const protocol::InvokeMethodPayload& payload)
{
    // The argument text is built only when debug logging is on.
    if (log::debugEnabled()) {
        std::string args;
        for (const auto& [key, value] : payload.arguments)
            args += (args.empty() ? "" : ", ") + key + ": " + value;
        log::debug("InvokeMethodAction: " + payload.methodName + " (controlId: " + payload.controlId + ") ({" + args +
                   "})");
    }
    const Invocation call{context, payload};
    if (payload.controlId.empty()) {
        runPageMethod(call);
        return;
    }
    const MethodHandler* registered = context.session ? context.session->methodHandler(payload.controlId) : nullptr;
    // An unknown control or an empty function gives no reply at all.
    if (!registered || !*registered)
        return;
    // A copy: the handler may unregister itself (and so destroy the map's entry) while it runs.
    const MethodHandler handler = *registered;
    log::debug("Invoke method handler: " + payload.controlId);
    // Taken before the call so the catch below can still answer.
    auto reply = call.reply();
    try {
        handler(payload.methodName, payload.arguments, [reply](MethodResult r) {
            // A handler that yields nothing answers with the text "null".
            if (!r.error && !r.result)
                r.result = "null";
            reply(std::move(r));
        });
    } catch (const std::exception& e) {
        // Only exceptions thrown while the handler runs synchronously land here; later failures
        // are the handler's to report through the reply.
        reply({std::nullopt, e.what()});
    }
}

// Passes the address and window name unchanged to the launcher.
void openWebBrowser(EffectContext& context, const std::string& url, const std::optional<std::string>& windowName,
                    bool popup)
{
    if (popup || !context.urlLauncher)
        return; // popup windows have no meaning on the desktop
    context.urlLauncher->open(url, windowName);
}

} // namespace kelvane
