#pragma once
// The decoration of a text input, shared by the text fields, the dropdowns, the date fields and
// the search inputs: the attributes read into one value (readInputDecoration), and the QML piece
// that draws it around an editor (InputDecorationView, skin "InputDecoration").
//
// Usage, from a control's element:
//   m_deco = std::make_unique<InputDecorationView>(context(), parentItem);   // in createItems
//   m_deco->setEditor(editorItem);
//   … in apply, and whenever focus or the text length changes:
//   m_deco->show(readInputDecoration(control, *this, state), *themeObject());
//   the children of the slots (decorationSlotChildren) are built by the element and placed with
//   m_deco->placeSlot(name, childItem).
//
// Colours are resolved here for the input's state (enabled, focused, in error) from the theme in
// force: Material 3's roles for outlined and filled text fields, the error roles while an error
// is shown, 38 % / 12 % while disabled; an attribute that names a colour wins.

#include "core/control.h"
#include "core/theme/theme.h"
#include "core/value/color.h"
#include "core/value/geometry.h"
#include "core/value/text_style.h"
#include "ui/style/icon_glyph.h"

#include <QPointer>
#include <QQuickItem>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class ControlElement;
class ElementContext;
class ThemeObject;

// The "border" attribute.
enum class InputBorderKind { outline, underline, none };
[[nodiscard]] InputBorderKind parseInputBorderKind(std::optional<std::string_view> text);

// What the decoration depends on besides the attributes.
struct InputDecorationState {
    bool disabled = false;
    bool focused = false;
    int textLength = 0;
    std::optional<long long> maxLength;
    // The element shows an icon of its own in the suffix-icon place (a password's reveal eye)
    // unless the control names one.
    std::optional<GlyphText> ownSuffixIcon;
    // Which child slots are filled (a child replaces the text or icon of its name).
    std::vector<std::string_view> filledSlots;
    [[nodiscard]] bool hasSlot(std::string_view name) const;
};

// One side of the border as drawn: nothing when the width is 0.
struct InputBorderSide {
    Color color;
    double width = 1;
};

struct InputDecoration {
    InputBorderKind border = InputBorderKind::outline;
    InputBorderSide side;    // for the state given: focused, error or normal
    double cornerRadius = 4; // corner-extra-small
    std::optional<Color> fill;
    Color hoverLayer;
    bool collapsed = false;
    bool dense = false;
    EdgeInsets padding{16, 16, 16, 16};

    // Each text's style (its members override the type scale's role) and its colour.
    std::string label;
    TextStyle labelStyle;
    Color labelColor;
    bool labelFloats = false;
    std::string hint;
    TextStyle hintStyle;
    Color hintColor;
    int hintMaxLines = 1;
    bool hintShown = false;
    int hintFadeMs = 20;

    std::string helper;
    std::string error;
    TextStyle supportStyle; // the helper's or, while in error, the error's
    Color supportColor;
    int supportMaxLines = 1;
    std::string counter; // the placeholders filled in
    TextStyle counterStyle;
    Color counterColor;

    std::optional<GlyphText> icon, prefixIcon, suffixIcon;
    Color iconColor, prefixIconColor, suffixIconColor;
    bool suffixIconIsOwn = false; // the element's own icon (clickable)
    std::string prefixText, suffixText;
    TextStyle prefixStyle, suffixStyle;
    Color prefixColor, suffixColor;
    std::optional<double> minHeight; // from "sizeConstraints"

    [[nodiscard]] bool inError() const { return !error.empty(); }
};

// The child slots a decoration takes, by their "n" name.
inline constexpr std::array<std::string_view, 9> kDecorationSlots = {
    "label", "icon", "prefix", "prefix_icon", "suffix", "suffix_icon", "counter", "helper", "error"};

// The first visible child of each slot, in kDecorationSlots order (absent slots left out). O(children).
[[nodiscard]] std::vector<std::pair<std::string_view, ControlPtr>> decorationSlotChildren(
    const std::vector<ControlPtr>& children);

// "{value_length}", "{max_length}" and "{symbols_left}" filled in ("None" without a maximum). O(n).
[[nodiscard]] std::string fillCounterText(std::string_view pattern, int length, std::optional<long long> maxLength);

// Reads the decoration attributes of `control` (each isolated: a malformed one takes its
// default) and resolves them for `state` with the colours of the theme in force at `scope` (the
// element showing the decoration). O(attributes).
[[nodiscard]] InputDecoration readInputDecoration(const Control& control, const ControlElement& scope,
                                                  const InputDecorationState& state);

// The decoration's QML piece and the holders of its slot children.
class InputDecorationView {
public:
    // Creates the piece under `parent`; item() is nullptr when it could not be made (reported).
    InputDecorationView(ElementContext& context, QQuickItem* parent);
    ~InputDecorationView();
    InputDecorationView(const InputDecorationView&) = delete;
    InputDecorationView& operator=(const InputDecorationView&) = delete;

    [[nodiscard]] QQuickItem* item() const { return m_piece; }
    // The editor the decoration frames; it is sized to the input's width.
    void setEditor(QQuickItem* editor);
    // Draws `decoration`, in the fonts of `theme` where its styles name none.
    void show(const InputDecoration& decoration, const ThemeObject& theme);
    // Shows `child` (an element's item, nullptr for none) in the slot `name`.
    void placeSlot(std::string_view name, QQuickItem* child);
    // Called when the element's own suffix icon (the reveal eye) is clicked.
    void onOwnSuffixIconClicked(std::function<void()> clicked);
    // Called when the container is pressed (a field gives its editor focus).
    void onContainerPressed(std::function<void()> pressed);

private:
    QPointer<QQuickItem> m_piece;
    std::array<QPointer<BoxLayoutItem>, kDecorationSlots.size()> m_slotBoxes{};
};

} // namespace kelvane::ui
