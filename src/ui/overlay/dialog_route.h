#pragma once
// The "open" protocol of the controls that show a modal route above the page — alert dialogs,
// bottom sheets, and the date and time picker dialogs — in one place:
//   - an "open" that turns true (the last seen value, kept in the record's state map under
//     "open", was not) asks for one showing: the owner's content check runs first (a failure
//     shows the owner's error box and changes nothing, so the next build tries again); a route of
//     another control that stands on top is popped (it completes as its owner's rules say); the
//     state becomes true and the route opens in the overlay layer after the current pass;
//   - "open" turning false from the Python side closes the route (unless `Hooks::userEndsOnly`);
//   - however the route ends (a barrier tap, Escape, Back, a drag, the owner, the Python side),
//     the state map's "open" is read again at that moment and set false; when it was true,
//     "open" = "false" is written back (store and Python side) and then "dismiss" is sent;
//   - a second "open" = true while open shows nothing new; a value that is not a boolean is
//     logged once and counts as false.
//
// Usage: the owner (a ControlElement) keeps a DialogRoute and calls apply(record) in each build;
// `Hooks::popup` makes the route's pop-up when it shows (the owner fills the content from the
// record current then and keeps filling it in later builds while isShown()). The owner resets its
// DialogRoute first in its destructor: the route closes without events.

#include "ui/overlay/overlay_layer.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelvane {
class Control;
}

namespace kelvane::ui {

class ControlElement;

class DialogRoute {
public:
    struct Hooks {
        // The content check at an opening: the error message, or nullopt when there is something to show.
        std::function<std::optional<std::string>()> check;
        // The route's pop-up (content, barrier, placement), made when it shows.
        std::function<OverlayLayer::Popup()> popup;
        // The route closed; its content is handed back (owned by the owner again).
        std::function<void(QQuickItem* content)> closed;
        // The route ended while open and the state map's "open" is false again: the owner writes
        // back and reports (the pickers send the picked value). Without it: "open" = "false" is
        // written back and "dismiss" sent.
        std::function<void()> completed;
        // "open" turning false from the Python side leaves the route open: only the user ends it
        // (the pickers wait for a choice).
        bool userEndsOnly = false;
    };

    DialogRoute(ControlElement& owner, Hooks hooks);
    ~DialogRoute();
    DialogRoute(const DialogRoute&) = delete;
    DialogRoute& operator=(const DialogRoute&) = delete;

    // One build of the owner. Returns the content check's message when an opening failed it.
    std::optional<std::string> apply(const Control& record);

    // The route is open in the overlay layer.
    [[nodiscard]] bool isShown() const { return m_handle != 0; }
    // An opening was asked and shows after the current pass.
    [[nodiscard]] bool isOpening() const { return m_pendingShow; }
    [[nodiscard]] OverlayLayer* layer() const { return m_layer; }
    [[nodiscard]] int handle() const { return m_handle; }
    // Closes the route as the user does (the owner's own close gesture: a sheet dragged down).
    void dismiss();

    // "open" of `record`: true or false; another value is logged once and reads false.
    [[nodiscard]] static bool readOpen(const Control& record);
    // The last seen value in the record's state map (absent: false).
    [[nodiscard]] static bool lastSeen(const Control& record);

private:
    void show();
    void completed();

    ControlElement& m_owner;
    Hooks m_hooks;
    QPointer<OverlayLayer> m_layer;
    int m_handle = 0;
    bool m_pendingShow = false;
    bool m_closingQuietly = false;
    std::unique_ptr<QObject> m_guard; // the context of the deferred showing: it goes with the route
};

} // namespace kelvane::ui
