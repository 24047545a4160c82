/*
 * Applies each action kind to AppState in place and returns a ReduceResult: a ChangeSet for the
 * observers and a list of effects, closures that later reach the session or window through an
 * EffectContext. Tree actions go through editTree, which stages changes in a ControlsEdit over the
 * live map, prunes orphaned records, checks the tree and then commits. A throw before the commit
 * leaves the map as it was, because the edit's destructor rolls back whatever it did not commit.
 * Page-level actions update fields such as route, size, brightness and media, and forward them to
 * the Python side only once the page record exists and loading is over. appReducer hands the
 * action to the Reducer functor through std::visit.
 */
#include "core/store/reducer.h"

#include "core/store/methods.h"
#include "core/store/tree_ops.h"
#include "core/util/log.h"
#include "core/util/platform.h"
#include "core/util/text.h"

#include <nlohmann/json.hpp>

namespace kelvane {
namespace {


using Props = std::vector<std::pair<std::string, std::string>>;

// updateControlState(client: false) on the page: the Python side hears it, the local record is
// changed by the reducer itself where the action says so.
void sendPageProps(EffectContext& context, const Props& props)
{
    // Without a session the effect does nothing. Keys are lowercased, so "platformBrightness" goes
    // out as "platformbrightness".
    if (!context.session)
        return;
    protocol::PropsEntry entry;
    entry.id = "page";
    for (const auto& [key, value] : props)
        entry.values.emplace_back(text::toLower(key), value);
    context.session->sendControlProps({std::move(entry)});
}

void sendPageEvent(EffectContext& context, const std::string& name, std::optional<std::string> data)
{
    if (context.session)
        context.session->sendPageEvent("page", name, data);
}

// The route is moved into the closure, so the effect owns its text. The props are sent before the
// "route_change" event.
Effect routeChangeEffect(std::string route)
{
    return [route = std::move(route)](EffectContext& context) {
        sendPageProps(context, {{"route", route}});
        sendPageEvent(context, "route_change", route);
    };
}

// An absent value becomes the empty string, which windowMediaProps uses for unknown window fields.
std::string optionalNumber(const std::optional<double>& value)
{
    return value ? text::formatDouble(*value) : std::string();
}
std::string optionalFlag(const std::optional<bool>& value)
{
    return value ? (*value ? "true" : "false") : std::string();
}

// Runs one tree action on the state's map; commits only if every step succeeded.
template <typename Steps>
ReduceResult editTree(AppState& state, Steps steps)
{
    // The edit works directly on state.controls and remembers each record it replaces, so an
    // exception in any later step restores the map when the edit is destroyed.
    ControlsEdit edit(state.controls);
    steps(edit);
    // Erases records whose parent the steps removed, pass after pass, before the tree is checked.
    removeLeftBehind(edit);
    // A message that would leave a child without its record, a record outside its parent's list
    // or a loop is refused as a whole: the edit rolls back.
    edit.checkInvariants();
    ReduceResult result;
    result.changed.controlIds = edit.touchedIds();
    result.changed.previousParentIds = edit.previousParentIds();
    edit.commit();
    return result;
}

// Props for ids that name no control are skipped; one line says which, for the whole action.
void reportMissing(const std::vector<std::string>& missing)
{
    if (missing.empty())
        return;
    std::string ids;
    for (const auto& id : missing)
        ids += (ids.empty() ? "\"" : ", \"") + id + "\"";
    log::error("Attribute changes for controls that do not exist were skipped: " + log::excerpt(ids));
}

// Sets page attributes (as the client writes them, lower case) in the local page record.
void setPageAttrs(ControlsEdit& edit, const Props& props)
{
    // Callers check that the page record exists first. get returns nullptr for an unknown id.
    ControlPtr page = edit.get("page");
    // The attributes are copied and the record is replaced through copyWith, so the old record the
    // edit remembers stays as it was for a rollback.
    AttributeMap attrs = page->attrs;
    for (const auto& [key, value] : props)
        attrs.set(text::toLower(key), value);
    edit.put(page->copyWith(std::move(attrs)));
}

struct Reducer {
    AppState& state;

    ReduceResult operator()(const PageLoadAction& a) const
    {
        state.pageUri = a.pageUri;
        state.assetsDir = a.assetsDir;
        // A fresh load starts in the loading state. The first route that arrives while loading
        // triggers the registration.
        state.isLoading = true;
        return pageOnly();
    }

    ReduceResult operator()(const SetPageRouteAction& a) const
    {
        ReduceResult result;
        // The page's "route" attribute is written locally only when a page record exists.
        // state.route itself is set further down in every case.
        if (state.get("page")) {
            result = editTree(state, [&](ControlsEdit& edit) { setPageAttrs(edit, {{"route", a.route}}); });
        }
        if (!state.get("page")) {
            // no page record: only the route changes
        } else if (state.route.empty() && state.isLoading) {
            log::debug("Registering web client with route: " + a.route);
            // The values of the state as it was when the action arrived.
            RegistrationValues values;
            // These fields are fixed when the action is reduced. Only the window geometry is
            // filled in later, inside the effect.
            values.pageName = protocol::webPageName(state.pageUri.value_or(""));
            values.pageRoute = a.route;
            values.pageWidth = text::formatDouble(state.size.width);
            values.pageHeight = text::formatDouble(state.size.height);
            values.platform = std::string(hostPlatformName());
            values.platformBrightness = std::string(brightnessName(state.displayBrightness));
            values.media = pageMediaToJson(state.media);
            result.effects.emplace_back([values, uri = state.pageUri.value_or("")](EffectContext& context) mutable {
                // Fills the window fields into its own copy of the values, then registers the web
                // client before connecting to the page URI, in that order.
                auto registerAndConnect = [&context, uri](RegistrationValues v, const WindowMediaData& window) {
                    v.windowWidth = optionalNumber(window.width);
                    v.windowHeight = optionalNumber(window.height);
                    v.windowTop = optionalNumber(window.top);
                    v.windowLeft = optionalNumber(window.left);
                    if (context.session) {
                        context.session->registerWebClient(v);
                        context.session->connect(uri);
                    }
                };
                // With a window service, registration waits for readWindowMedia's callback.
                // Without one it goes ahead with every window field empty.
                if (context.window)
                    context.window->readWindowMedia(
                        [values, registerAndConnect](WindowMediaData window) { registerAndConnect(values, window); });
                else
                    registerAndConnect(values, {});
            });
        } else if (state.isLoading) {
            // A later route during loading is buffered. A successful registration then sends it as
            // a route change and clears it.
            state.deepLinkingRoute = a.route;
        } else {
            log::debug("New page route: " + a.route);
            result.effects.push_back(routeChangeEffect(a.route));
        }
        state.route = a.route;
        result.changed.pageStateChanged = true;
        return result;
    }

    ReduceResult operator()(const PageSizeChangeAction& a) const
    {
        log::debug("New page size: " + text::formatDouble(a.size.width) + " x " + text::formatDouble(a.size.height));
        ReduceResult result;
        // Before the page exists or while loading, only state.size changes, and nothing is written
        // to the page record or sent.
        if (state.get("page") && !state.isLoading) {
            Props props = {{"width", text::formatDouble(a.size.width)}, {"height", text::formatDouble(a.size.height)}};
            // The window attributes follow width and height, in windowMediaProps' order.
            if (a.windowMedia)
                for (auto& entry : windowMediaProps(*a.windowMedia))
                    props.push_back(std::move(entry));
            result = editTree(state, [&](ControlsEdit& edit) { setPageAttrs(edit, props); });
            // ordered_json keeps width before height in the event data. For a size of 800 by 600
            // the data is {"width":800,"height":600}, numbers rather than the formatted strings
            // used for the props.
            nlohmann::ordered_json data = {{"width", a.size.width}, {"height", a.size.height}};
            result.effects.emplace_back([props, data = data.dump()](EffectContext& context) {
                sendPageProps(context, props);
                sendPageEvent(context, "resized", data);
            });
        }
        state.size = a.size;
        // The page counts as registered after any size change, even one that arrives while
        // loading.
        state.isRegistered = true;
        result.changed.pageStateChanged = true;
        return result;
    }

    ReduceResult operator()(const PageBrightnessChangeAction& a) const
    {
        const std::string name(brightnessName(a.brightness));
        log::debug("New platform brightness: " + name);
        // Brightness is not written to the local page record; it is only sent to the Python side
        // and kept in state.
        ReduceResult result = pageOnly();
        if (state.get("page") && !state.isLoading)
            result.effects.emplace_back([name](EffectContext& context) {
                sendPageProps(context, {{"platformBrightness", name}});
                sendPageEvent(context, "platformBrightnessChange", name);
            });
        state.displayBrightness = a.brightness;
        return result;
    }

    ReduceResult operator()(const PageMediaChangeAction& a) const
    {
        // The media is serialized once and the same text is used for the log, the prop and the
        // event.
        const std::string json = pageMediaToJson(a.media);
        log::debug("New page media: " + json);
        ReduceResult result = pageOnly();
        if (state.get("page") && !state.isLoading)
            result.effects.emplace_back([json](EffectContext& context) {
                sendPageProps(context, {{"media", json}});
                sendPageEvent(context, "mediaChange", json);
            });
        state.media = a.media;
        return result;
    }

    ReduceResult operator()(const WindowEventAction& a) const
    {
        log::debug("Window event: " + a.eventName);
        // Window events before the page exists or during loading are dropped. The empty ChangeSet
        // means the store notifies nobody.
        if (!state.get("page") || state.isLoading)
            return {};
        Props props = windowMediaProps(a.windowMedia);
        ReduceResult result = editTree(state, [&](ControlsEdit& edit) { setPageAttrs(edit, props); });
        result.effects.emplace_back([props, name = a.eventName](EffectContext& context) {
            sendPageProps(context, props);
            sendPageEvent(context, "window_event", name);
        });
        return result;
    }

    ReduceResult operator()(const PageReconnectingAction& a) const
    {
        state.isLoading = true;
        state.error.clear();
        state.reconnectDelayMs = a.delayMs;
        return pageOnly();
    }

    ReduceResult operator()(RegisterWebClientAction&& a) const
    {
        auto& response = a.response;
        // On failure the tree is kept. isLoading follows appInactive, and the error is stored for
        // the page to show.
        if (response.failed()) {
            state.isLoading = response.appInactive;
            state.reconnectDelayMs = 0;
            state.error = *response.error;
            return pageOnly();
        }
        ReduceResult result = pageOnly();
        // The effect is only queued here. The store runs effects after the reducer returns, so the
        // buffered route goes out once the new tree is in place.
        if (!state.deepLinkingRoute.empty()) {
            log::debug("Sending buffered deep link route: " + state.deepLinkingRoute);
            result.effects.push_back(routeChangeEffect(state.deepLinkingRoute));
        }
        // The tree is moved out of the consumed action rather than copied.
        ControlMap controls = std::move(response.session->controls);
        // The tree always holds the root; a response without one gets an empty page.
        if (!controls.contains("page"))
            controls.emplace("page", makeRootControl());
        // Every check runs before any state field is assigned, so a broken tree throws and leaves
        // the state untouched.
        if (auto fault = treeFault(controls))
            throw TreeError("the registration's tree is broken: " + *fault);
        state.controls = std::move(controls);
        state.isLoading = false;
        state.deepLinkingRoute.clear();
        state.reconnectDelayMs = 0;
        state.sessionId = response.session->id;
        state.error.clear();
        // treeReplaced makes the store re-evaluate every control observer, not just those for
        // changed ids.
        result.changed.treeReplaced = true;
        return result;
    }

    ReduceResult operator()(const AddPageControlsAction& a) const
    {
        // Controls are added before the trim ids are removed, both within the one edit.
        return editTree(state, [&](ControlsEdit& edit) {
            addControls(edit, a.payload.controls);
            removeControls(edit, a.payload.trimIds);
        });
    }

    ReduceResult operator()(const ReplacePageControlsAction& a) const
    {
        return editTree(state, [&](ControlsEdit& edit) {
            // With remove set, the ids leave the tree and their parents' lists. Otherwise they
            // keep their records with an empty children list, and only their descendants go. The
            // new controls are added afterwards.
            if (a.payload.remove)
                removeControls(edit, a.payload.ids);
            else
                cleanControls(edit, a.payload.ids);
            addControls(edit, a.payload.controls);
        });
    }

    ReduceResult operator()(const PageControlsBatchAction& a) const
    {
        std::vector<std::string> missing;
        // All entries of a batch share one edit, so a failing entry rolls back the entire batch.
        auto result = editTree(state, [&](ControlsEdit& edit) {
            for (const auto& entry : a.payload.entries) {
                std::visit(
                    [&](const auto& payload) {
                        using T = std::decay_t<decltype(payload)>;
                        if constexpr (std::is_same_v<T, protocol::AddPageControlsPayload>) {
                            addControls(edit, payload.controls);
                            removeControls(edit, payload.trimIds);
                        } else if constexpr (std::is_same_v<T, protocol::UpdateControlPropsPayload>) {
                            changeProps(edit, payload.props, &missing);
                        } else if constexpr (std::is_same_v<T, protocol::CleanControlPayload>) {
                            cleanControls(edit, payload.ids);
                        } else {
                            // Any other alternative of the entry variant is handled as a removal
                            // of its ids.
                            removeControls(edit, payload.ids);
                        }
                    },
                    entry);
            }
        });
        // Missing ids do not fail the edit. They are logged only when the edit succeeded, since a
        // throw propagates before this line.
        reportMissing(missing);
        return result;
    }

    ReduceResult operator()(const UpdateControlPropsAction& a) const
    {
        std::vector<std::string> missing;
        auto result = editTree(state, [&](ControlsEdit& edit) { changeProps(edit, a.props, &missing); });
        reportMissing(missing);
        return result;
    }

    ReduceResult operator()(const AppendControlPropsAction& a) const
    {
        std::vector<std::string> missing;
        auto result = editTree(state, [&](ControlsEdit& edit) { appendProps(edit, a.props, &missing); });
        reportMissing(missing);
        return result;
    }

    ReduceResult operator()(const CleanControlAction& a) const
    {
        return editTree(state, [&](ControlsEdit& edit) { cleanControls(edit, a.payload.ids); });
    }

    ReduceResult operator()(const RemoveControlAction& a) const
    {
        return editTree(state, [&](ControlsEdit& edit) { removeControls(edit, a.payload.ids); });
    }

    ReduceResult operator()(const InvokeMethodAction& a) const
    {
        // No state changes and the ChangeSet stays empty, so no observer runs. The payload is
        // copied into the effect, and a MethodError it throws is caught and logged by the store.
        ReduceResult result;
        result.effects.emplace_back([payload = a.payload](EffectContext& context) { runInvokeMethod(context, payload); });
        return result;
    }

    ReduceResult operator()(const SessionCrashedAction& a) const
    {
        // Only the error text changes; the tree and the loading flag stay as they are.
        state.error = a.payload.message;
        return pageOnly();
    }

    ReduceResult operator()(const AppBecomeActiveAction&) const
    {
        ReduceResult result = pageOnly();
        // The re-registration runs as an effect after reduction, while the stale error is cleared
        // in the state now.
        result.effects.emplace_back([](EffectContext& context) {
            if (context.session)
                context.session->registerWebClientInternal();
        });
        state.error.clear();
        return result;
    }

    ReduceResult operator()(const AppBecomeInactiveAction&) const
    {
        state.isLoading = true;
        state.error.clear();
        return pageOnly();
    }

    // Setting pageStateChanged makes the ChangeSet non-empty, so the store runs notify and every
    // state observer re-evaluates.
    static ReduceResult pageOnly()
    {
        ReduceResult result;
        result.changed.pageStateChanged = true;
        return result;
    }
};

} // namespace

// The action is moved into std::visit, so the overload taking RegisterWebClientAction&& can move
// the registration's tree into the state.
ReduceResult appReducer(AppState& state, Action&& action) { return std::visit(Reducer{state}, std::move(action)); }

std::vector<std::pair<std::string, std::string>> windowMediaProps(const WindowMediaData& media)
{
    // The keys are already lowercase, matching how the page attributes are stored and sent.
    return {{"windowwidth", optionalNumber(media.width)},       {"windowheight", optionalNumber(media.height)},
            {"windowtop", optionalNumber(media.top)},           {"windowleft", optionalNumber(media.left)},
            {"windowminimized", optionalFlag(media.minimized)}, {"windowmaximized", optionalFlag(media.maximized)},
            {"windowfocused", optionalFlag(media.focused)},     {"windowfullscreen", optionalFlag(media.fullScreen)}};
}

} // namespace kelvane
