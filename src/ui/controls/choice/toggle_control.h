#pragma once
// What the check boxes, switches and radio buttons share: one skin (a QtQuick.Templates toggle
// with its label beside it) inside a box that can show the error box instead, keyboard focus,
// and the look of the current interaction state handed to the skin.
//
// The element owns the value: the skin only shows `value` (0 off, 1 on, 2 the third state) and
// reports presses with clicked(); the template's own checked state is never used, so a press
// changes nothing until the kind has decided, written back and sent its event.

#include "core/value/color.h"
#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"

#include <QColor>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace kelvane::ui {

class BoxLayoutItem;
class ListTileClickNotifier;

// One state's colours, as every toggle skin takes them.
struct ToggleLook {
    QColor fill;      // the box, the track, the ring
    QColor border;    // the outline
    double borderWidth = 0;
    QColor mark;      // the check mark, the thumb, the dot
    QColor icon;      // the switch thumb's icon
    QColor overlay;   // the state layer, its opacity included
    QColor label;
};

class ToggleControl : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~ToggleControl() override;

    // The skin, for tests; nullptr while the error box shows.
    [[nodiscard]] QQuickItem* skin() const { return m_showingError ? nullptr : m_skin; }
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    // 0 off, 1 on, 2 the third state.
    [[nodiscard]] int shownValue() const { return m_shown; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    [[nodiscard]] virtual QString skinName() const = 0;
    // Reads the kind's own attributes; returns an error message to show the error box instead.
    [[nodiscard]] virtual std::optional<std::string> applyKind(const ControlViewModel& viewModel) = 0;
    // The colours for `states` (selected and error included).
    [[nodiscard]] virtual ToggleLook lookFor(ControlStates states) const = 0;
    // The user pressed the control (the indicator or its label) and it is enabled.
    virtual void activated() = 0;
    // Which label the kind takes: a child control (any visible child) or only the "label" text.
    [[nodiscard]] virtual bool takesLabelChild() const { return false; }
    // "focus" / "blur", sent as the kind says.
    virtual void focusChanged(bool focused) { sendEvent(focused ? "focus" : "blur"); }
    // Whether the error state's colours apply.
    [[nodiscard]] virtual bool inError() const { return false; }

    // Shows `value` (0, 1, 2) and the look that goes with it.
    void showValue(int value);
    // Re-resolves the look for the skin's current states and hands it over.
    void updateLook();
    [[nodiscard]] QQuickItem* skinItem() const { return m_skin; }
    // A colour role of the theme in force.
    [[nodiscard]] QColor role(ColorRole role) const;
    // A colour by the name an attribute could give it ("systemgreen"), read against the theme.
    [[nodiscard]] QColor namedColor(std::string_view name) const;
    // An optional colour attribute, else `fallback`.
    [[nodiscard]] QColor colorAttr(const char* name, QColor fallback) const;
    // A state-dependent colour attribute resolved for `states`, else `fallback`.
    [[nodiscard]] QColor stateColorAttr(const char* name, ControlStates states, QColor fallback) const;
    // The state layer's colour for `states` over `base` (hover 8 %, focus and press 12 %), or
    // the "overlayColor" attribute resolved for them; "hoverColor"/"focusColor" win for theirs.
    [[nodiscard]] QColor overlayFor(ControlStates states, QColor base) const;

private:
    // A list tile above that shares its taps: each one counts as a press of this control.
    void listenToTileAbove();

    void showError(const std::string& message);
    void applyLabel(const ControlViewModel& viewModel);

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
    QPointer<ListTileClickNotifier> m_tileClicks;
    std::unique_ptr<ControlFocus> m_focus;
    int m_shown = 0;
};

// The wire text of a toggle value: "true", "false", "" for the third state.
[[nodiscard]] inline std::string toggleText(int value)
{
    return value == 2 ? "" : value == 1 ? "true" : "false";
}

} // namespace kelvane::ui
