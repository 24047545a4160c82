#pragma once
// What the two dropdowns share: a field skin ("Dropdown") inside a box, its keyboard focus, the
// options read from the children, the selected value that follows the record, and the menu of
// options in the page's overlay layer. Choosing an enabled option closes the menu, writes "value"
// back, sends "change" with the option's value and "click" to the option.
//
// "dropdown" (DropdownControl) is the Material 3 dropdown menu: options are the visible, unnamed
// children of type "dropdownoption" with their own leading and trailing icons; it may be editable,
// filter the options by the typed text and highlight the first match. "dropdownm2"
// (DropdownM2Control) is the classic dropdown: options are all visible unnamed children, the
// field sends "click" when tapped, and an optional "hint" child shows while nothing is chosen.
//
// The field is the text inputs' input decoration (ui/decoration) around an editor skin
// ("Dropdown"), with the decoration's child slots; the drop arrow is its own suffix icon.
//
// A "value" that names no option leaves the selection empty; it is reported once and not written
// back.

#include "ui/decoration/input_decoration.h"
#include "ui/element/control_element.h"
#include "ui/interaction/control_focus.h"
#include "ui/style/icon_glyph.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class OverlayLayer;

class DropdownBase : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~DropdownBase() override;

    struct Option {
        ControlPtr record;
        std::string value; // "key", else "text", else the id
        std::string label; // "text", else "key", else the id
        bool enabled = true;
        std::optional<GlyphText> leading, trailing;
    };

    // The editor skin; the decoration around it.
    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    [[nodiscard]] QQuickItem* frame() const { return m_decoration ? m_decoration->item() : nullptr; }
    // The open menu, for tests; nullptr while closed.
    [[nodiscard]] QQuickItem* menu() const { return m_menuHandle ? m_menu.data() : nullptr; }
    [[nodiscard]] const std::optional<std::string>& selected() const { return m_selected; }
    [[nodiscard]] const std::vector<Option>& options() const { return m_options; }
    // The options the menu shows now (filtered by the typed text where the kind filters).
    [[nodiscard]] const std::vector<std::size_t>& shown() const { return m_shown; }
    void openMenu();
    void closeMenu();

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    // Whether `child` is one of the options.
    [[nodiscard]] virtual bool isOption(const Control& child) const = 0;
    // The kind's own attributes: field look, menu look.
    virtual void applyKind(const ControlViewModel& viewModel) = 0;
    // The menu's look, set at each opening.
    virtual void styleMenu(QQuickItem* menu) = 0;
    // The field was pressed (before the menu opens).
    virtual void fieldPressed() {}
    // A child shown in the editor while nothing is chosen (the classic dropdown's hint).
    [[nodiscard]] virtual ControlPtr hintChild(const ControlViewModel&) const { return nullptr; }
    // The drop arrow (the menu open or not), and what the kind changes of the decoration read.
    [[nodiscard]] virtual GlyphText trailingIcon(bool open) const = 0;
    virtual void adjustDecoration(InputDecoration&) const {}
    // The entries the menu shows for the typed text.
    virtual void filter() { showAll(); }
    void showAll();
    void fillMenu();
    // Sets the editor's text style and colour ("textStyle", "textSize", "color").
    void applyText(const Control& c);
    // Draws the decoration for the field's state now (focus, menu, text).
    void showDecoration();
    [[nodiscard]] QColor role(ColorRole role) const;

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    std::vector<Option> m_options;
    std::vector<std::size_t> m_shown;
    std::optional<std::string> m_selected;
    QPointer<QQuickItem> m_menu;
    QPointer<OverlayLayer> m_layer;
    int m_menuHandle = 0;
    int m_highlight = -1; // the entry highlighted when the menu opens

private:
    void chosen();
    void showSelection();
    // Sends "focus" or "blur" when the field's focus, its menu's included, changed.
    void reportFocus();

    std::unique_ptr<ControlFocus> m_focus;
    std::unique_ptr<InputDecorationView> m_decoration;
    QQuickItem* m_slotStash = nullptr; // where slot children are built before the decoration takes them
    std::vector<std::string_view> m_filledSlots;
    std::optional<std::string> m_recordValue; // the record's "value" last followed
    std::optional<std::string> m_wanted;      // the value asked for, known to an option or not
    std::string m_shownLabel;                 // the selection's label the field shows
    bool m_followed = false;
    bool m_opening = false;
    bool m_reportedFocus = false;
};

} // namespace kelvane::ui
