#pragma once
// Keyboard focus of one control, shared by every kind that takes focus: it reports "focus" and
// "blur" as the control's item gains and loses active focus, takes focus when first shown with
// "autofocus", and honours the "focus" request attribute — a value different from the last one
// seen asks for focus once (the Python side writes a fresh value each time it asks).
//
// Tab and Shift+Tab move through the focusable items in the order of the tree (Qt Quick's focus
// chain over items with activeFocusOnTab); skins draw the focus ring while `visualFocus` is set.

#include "core/control.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <optional>
#include <string>

namespace kelvane::ui {

class ControlFocus {
public:
    // `changed(true)` when the item gains active focus, `changed(false)` when it loses it.
    ControlFocus(QQuickItem* item, std::function<void(bool focused)> changed);
    ~ControlFocus();
    ControlFocus(const ControlFocus&) = delete;
    ControlFocus& operator=(const ControlFocus&) = delete;

    // Reads "autofocus" (first call only) and "focus" of `control`. Call on every apply. O(1).
    void apply(const Control& control);
    // Asks for keyboard focus now (a request from the Python side: not a visual focus).
    void request();

    [[nodiscard]] QQuickItem* item() const { return m_item; }

private:
    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_watch;
    std::optional<std::string> m_lastRequest;
    bool m_applied = false;
};

} // namespace kelvane::ui
