/*
 * Turns a text input's decoration attributes, together with its enabled, focused, text-length and
 * filled-slot state, into one InputDecoration value, and pushes that value property by property
 * onto a QML "InputDecoration" piece. readInputDecoration makes every choice (border side, fill,
 * padding, texts, icons) in a fixed order of precedence; InputDecorationView::show only converts
 * and copies. Slot children are reparented into boxes made on first use under the piece's named
 * holder items and kept for reuse. The element hears of clicks through the piece's
 * suffixIconClicked and containerPressed signals.
 */
#include "ui/decoration/input_decoration.h"

#include "core/decode/animation.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/text_style.h"
#include "core/util/text.h"
#include "ui/element/control_element.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/text_font.h"
#include "ui/style/theme_object.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace kelvane::ui {
namespace {

// Material 3 text fields (comp filled-text-field / outlined-text-field of the design tokens).
constexpr double kCornerRadius = 4;          // shape corner-extra-small
constexpr double kOutlineWidth = 1;          // outline-width, active-indicator-height
constexpr double kFocusOutlineWidth = 2;     // focus-outline-width, focus-active-indicator-height
constexpr double kDisabledContentOpacity = 0.38;
constexpr double kDisabledOutlineOpacity = 0.12;
constexpr double kDisabledFillOpacity = 0.04;
constexpr double kHoverLayerOpacity = 0.08;  // state hover-state-layer-opacity
constexpr double kContainerHeight = 56;
constexpr double kDenseContainerHeight = 48;
constexpr double kSidePadding = 16;
constexpr double kFilledLabelTop = 24;       // the input under a floating label in a filled field
constexpr double kFilledBottom = 8;
// With a label in a filled-looking field, a dense field takes 4 off the top padding and 2 off the
// bottom.
constexpr double kDenseShrink = 4;           // a dense field's vertical paddings are this much less
constexpr int kDefaultHintFadeMs = 20;

// The piece's property name for each slot's holder item, in kDecorationSlots order; the
// static_assert keeps both arrays the same length, which slotIndex and placeSlot rely on.
const char* const kSlotHolders[] = {"labelHolder",  "iconHolder",    "prefixHolder",
                                    "prefixIconHolder", "suffixHolder", "suffixIconHolder",
                                    "counterHolder", "helperHolder", "errorHolder"};
static_assert(std::size(kSlotHolders) == kDecorationSlots.size());

std::size_t slotIndex(std::string_view name)
{
    // Returns the slot's position, or kDecorationSlots.size() for an unknown name, which placeSlot
    // treats as no slot; e.g. "prefix_icon" gives 3.
    return std::size_t(std::find(kDecorationSlots.begin(), kDecorationSlots.end(), name) - kDecorationSlots.begin());
}

QFont fontFor(const ThemeObject& theme, TextStyleRole role, const TextStyle& style)
{
    return withTextStyle(theme.textStyle(role)->font(), style);
}

// A text's style and colour: the attribute's style over nothing, its colour over `fallback`.
std::pair<TextStyle, Color> styled(const Control& c, const Theme& t, std::string_view attribute, Color fallback)
{
    // An absent or malformed style gives an empty TextStyle, so only the fallback colour applies.
    TextStyle style = parseTextStyle(&t, c, attribute).value_or(TextStyle{});
    const Color color = style.color.value_or(fallback);
    return {style, color};
}

int maxLinesOf(const Control& c, std::string_view attribute)
{
    // Defaults to 1 and clamps into 1..1000, so 0 or a negative count still shows one line.
    return int(std::clamp<long long>(c.attrInt(attribute, 1), 1, 1000));
}

} // namespace

InputBorderKind parseInputBorderKind(std::optional<std::string_view> name)
{
    // Absent or unrecognised names give outline; the comparison is on lowercased text, so
    // "UnderLine" gives underline.
    if (!name)
        return InputBorderKind::outline;
    const std::string lowered = text::toLower(*name);
    if (lowered == "underline")
        return InputBorderKind::underline;
    if (lowered == "none")
        return InputBorderKind::none;
    return InputBorderKind::outline;
}

bool InputDecorationState::hasSlot(std::string_view name) const
{
    return std::find(filledSlots.begin(), filledSlots.end(), name) != filledSlots.end();
}

std::vector<std::pair<std::string_view, ControlPtr>> decorationSlotChildren(const std::vector<ControlPtr>& children)
{
    // Walks the slot names rather than the children, so the result follows kDecorationSlots order
    // whatever order the children come in.
    std::vector<std::pair<std::string_view, ControlPtr>> out;
    for (std::string_view slot : kDecorationSlots)
        if (ControlPtr child = visibleChildNamed(children, slot))
            out.emplace_back(slot, std::move(child));
    return out;
}

std::string fillCounterText(std::string_view pattern, int length, std::optional<long long> maxLength)
{
    // Without a maximum both placeholders read "None"; with maxLength 10 and length 3 they read
    // "10" and "7", and past the limit the count goes negative (length 12 gives "-2").
    const std::string max = maxLength ? std::to_string(*maxLength) : "None";
    const std::string left = maxLength ? std::to_string(*maxLength - length) : "None";
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    // Replaces a placeholder starting at i, else copies one character; e.g.
    // "{value_length}/{max_length}" with length 3 and maximum 10 gives "3/10", while unknown
    // braces such as "{x}" pass through unchanged.
    while (i < pattern.size()) {
        auto take = [&](std::string_view placeholder, const std::string& value) {
            if (pattern.substr(i, placeholder.size()) != placeholder)
                return false;
            out += value;
            i += placeholder.size();
            return true;
        };
        if (take("{value_length}", std::to_string(length)) || take("{max_length}", max) || take("{symbols_left}", left))
            continue;
        out += pattern[i++];
    }
    return out;
}

InputDecoration readInputDecoration(const Control& c, const ControlElement& scope, const InputDecorationState& state)
{
    const Theme& t = scope.theme();
    auto role = [&](ColorRole r) { return themeRole(scope, r); };
    InputDecoration d;

    // An "error" child replaces errorText, so d.error stays empty, but inError still counts the
    // child.
    d.error = state.hasSlot("error") ? std::string() : c.attrString("errorText", "");
    const bool inError = !d.error.empty() || state.hasSlot("error");
    const bool disabled = state.disabled;
    // A disabled field never looks focused, so none of the focused branches below apply to it.
    const bool focused = state.focused && !disabled;

    // Borders: the kind, then its side for the state. Without colours of its own the field takes
    // Material 3's roles: outline (underline: on-surface-variant), primary while focused, error
    // while in error, on-surface at 12 % while disabled.
    d.border = parseInputBorderKind(attributeText(c, "border"));
    const auto borderColor = parseColor(&t, c, "borderColor");
    const auto borderWidth = c.attrDouble("borderWidth");
    const auto focusedBorderColor = parseColor(&t, c, "focusedBorderColor");
    const auto focusedBorderWidth = c.attrDouble("focusedBorderWidth");
    if (auto radius = parseBorderRadius(c, "borderRadius"))
        d.cornerRadius = radius->topLeft.x;
    else
        d.cornerRadius = kCornerRadius;
    const Color restingColor = borderColor.value_or(
        d.border == InputBorderKind::underline ? role(ColorRole::onSurfaceVariant) : role(ColorRole::outline));
    const double restingWidth = borderWidth.value_or(kOutlineWidth);
    // Precedence: no border, an explicit zero width, disabled, error, focused, resting. E.g. a
    // focused field in error with no widths set gets the error colour at width 2; unfocused, at
    // the resting width 1.
    if (d.border == InputBorderKind::none) {
        d.side = {Color::fromArgb(0), 0};
    } else if (borderWidth && *borderWidth == 0) {
        d.side = {restingColor, 0};
    } else if (disabled) {
        d.side = {role(ColorRole::onSurface).withOpacity(kDisabledOutlineOpacity), restingWidth};
    } else if (inError) {
        d.side = {role(ColorRole::error), focused ? focusedBorderWidth.value_or(borderWidth.value_or(kFocusOutlineWidth))
                                                  : restingWidth};
    } else if (focused) {
        d.side = {focusedBorderColor.value_or(borderColor.value_or(role(ColorRole::primary))),
                  focusedBorderWidth.value_or(borderWidth.value_or(kFocusOutlineWidth))};
    } else {
        d.side = {restingColor, restingWidth};
    }

    // Fill: "fillColor", else "focusedBgcolor" while focused, else "bgcolor"; a filled field
    // without one takes surface-container-highest.
    const auto fillColor = parseColor(&t, c, "fillColor");
    const auto focusedBg = parseColor(&t, c, "focusedBgcolor");
    const auto bg = parseColor(&t, c, "bgcolor");
    // "fillColor" wins; otherwise "focusedBgcolor" only while focused, else "bgcolor".
    std::optional<Color> fill = fillColor ? fillColor : (focused && focusedBg ? focusedBg : bg);
    if (!fill && c.attrBool("filled", false))
        fill = role(ColorRole::surfaceContainerHighest);
    // Since a disabled field is never focused, only the "filled" default can reach this; it
    // becomes on-surface at 4 %.
    if (fill && disabled && !fillColor && !bg)
        fill = role(ColorRole::onSurface).withOpacity(kDisabledFillOpacity);
    d.fill = fill;
    const auto hover = parseColor(&t, c, "hoverColor");
    // A disabled field gets a transparent hover layer; otherwise "hoverColor" or on-surface at 8
    // %.
    d.hoverLayer = disabled ? Color::fromArgb(0) : hover.value_or(role(ColorRole::onSurface).withOpacity(kHoverLayerOpacity));
    // Runs before the padding is chosen, so a "focusColor" without "fillColor" gives a focused
    // field a fill and with it the filled-look padding.
    if (focused)
        if (auto focusColor = parseColor(&t, c, "focusColor"); focusColor && !fillColor)
            d.fill = *focusColor;

    // Layout: dense and collapsed, then the padding ("contentPadding" wins).
    d.collapsed = c.attrBool("collapsed", false);
    d.dense = c.attrBool("dense", false);
    d.label = state.hasSlot("label") ? std::string() : c.attrString("label", "");
    const bool hasLabel = !d.label.empty() || state.hasSlot("label");
    // Any fill or an underline counts as filled-looking. E.g. dense, filled and labelled: top 20,
    // bottom 6; dense without a label: 12 top and bottom, 16 at the sides.
    const bool filledLook = d.fill.has_value() || d.border == InputBorderKind::underline;
    const double shrink = d.dense ? kDenseShrink : 0;
    if (filledLook && hasLabel)
        d.padding = {kSidePadding, kFilledLabelTop - shrink, kSidePadding, kFilledBottom - shrink / 2};
    else
        d.padding = {kSidePadding, kSidePadding - shrink, kSidePadding, kSidePadding - shrink};
    // "contentPadding" replaces the computed padding, and "collapsed" then zeroes whatever was
    // chosen.
    if (auto padding = parseEdgeInsets(c, "contentPadding"))
        d.padding = *padding;
    if (d.collapsed)
        d.padding = {};
    // A positive minHeight from "sizeConstraints" wins; otherwise 48 when dense, 56 when not.
    if (auto constraints = parseBoxConstraints(c, "sizeConstraints"); constraints && constraints->minHeight > 0)
        d.minHeight = constraints->minHeight;
    else
        d.minHeight = d.dense ? kDenseContainerHeight : kContainerHeight;

    // Texts. Label colour: on-surface-variant, primary while focused, error in error.
    const Color contentColor = disabled ? role(ColorRole::onSurface).withOpacity(kDisabledContentOpacity)
                                        : role(ColorRole::onSurfaceVariant);
    // Label colour: disabled colour first, then error, then primary while focused, else
    // on-surface-variant.
    const Color labelColor = disabled ? contentColor
                                      : (inError ? role(ColorRole::error) : (focused ? role(ColorRole::primary) : contentColor));
    std::tie(d.labelStyle, d.labelColor) = styled(c, t, "labelStyle", labelColor);
    const bool empty = state.textLength == 0;
    // The label floats while focused or while there is any text.
    d.labelFloats = focused || !empty;
    d.hint = c.attrString("hintText", "");
    std::tie(d.hintStyle, d.hintColor) = styled(c, t, "hintStyle", contentColor);
    d.hintMaxLines = maxLinesOf(c, "hintMaxLines");
    // The hint shows only on empty text, and with a label only while focused, once the label has
    // floated away.
    d.hintShown = empty && (!hasLabel || focused);
    d.hintFadeMs = kDefaultHintFadeMs;
    if (auto fade = parseDuration(c, "hintFadeDuration"))
        d.hintFadeMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(*fade).count());

    d.helper = c.attrString("helperText", "");
    const Color supportColor = disabled ? contentColor : (inError ? role(ColorRole::error) : contentColor);
    // In error the support line takes "errorStyle" and "errorMaxLines", otherwise the helper's;
    // its colour is the error role only while enabled.
    if (inError) {
        std::tie(d.supportStyle, d.supportColor) = styled(c, t, "errorStyle", supportColor);
        d.supportMaxLines = maxLinesOf(c, "errorMaxLines");
    } else {
        std::tie(d.supportStyle, d.supportColor) = styled(c, t, "helperStyle", supportColor);
        d.supportMaxLines = maxLinesOf(c, "helperMaxLines");
    }
    // An absent "counterText" yields an empty pattern and so an empty counter.
    d.counter = fillCounterText(c.attrString("counterText", ""), state.textLength, state.maxLength);
    std::tie(d.counterStyle, d.counterColor) = styled(c, t, "counterStyle", contentColor);

    // Icons: the attribute's, unless the slot has a child; the suffix falls back to the element's own.
    const Color iconColor = disabled ? contentColor : role(ColorRole::onSurfaceVariant);
    if (!state.hasSlot("icon"))
        d.icon = iconAttribute(c, "icon");
    if (!state.hasSlot("prefix_icon"))
        d.prefixIcon = iconAttribute(c, "prefixIcon");
    if (!state.hasSlot("suffix_icon")) {
        d.suffixIcon = iconAttribute(c, "suffixIcon");
        // The element's own suffix icon is used only when neither a "suffix_icon" child nor a
        // "suffixIcon" attribute exists, and only that icon is marked clickable.
        if (!d.suffixIcon && state.ownSuffixIcon) {
            d.suffixIcon = state.ownSuffixIcon;
            d.suffixIconIsOwn = true;
        }
    }
    d.iconColor = iconColor;
    d.prefixIconColor = iconColor;
    d.suffixIconColor = inError && !disabled ? role(ColorRole::error) : iconColor;

    if (!state.hasSlot("prefix"))
        d.prefixText = c.attrString("prefixText", "");
    if (!state.hasSlot("suffix"))
        d.suffixText = c.attrString("suffixText", "");
    std::tie(d.prefixStyle, d.prefixColor) = styled(c, t, "prefixStyle", contentColor);
    std::tie(d.suffixStyle, d.suffixColor) = styled(c, t, "suffixStyle", contentColor);
    return d;
}

InputDecorationView::InputDecorationView(ElementContext& context, QQuickItem* parent)
    : m_piece(context.createStyleItem(QStringLiteral("InputDecoration"), parent))
{
}

InputDecorationView::~InputDecorationView() = default;

void InputDecorationView::setEditor(QQuickItem* editor)
{
    // Without the piece or an editor nothing changes; otherwise the editor is reparented into the
    // piece's "inputHolder" item.
    if (!m_piece || !editor)
        return;
    editor->setParentItem(m_piece->property("inputHolder").value<QQuickItem*>());
}

void InputDecorationView::show(const InputDecoration& d, const ThemeObject& theme)
{
    QQuickItem* p = m_piece;
    // Nothing is drawn when the piece could not be made.
    if (!p)
        return;
    setSkinProperty(p, "borderKind", int(d.border));
    setSkinProperty(p, "borderColor", toQColor(d.side.color));
    setSkinProperty(p, "borderWidth", d.side.width);
    setSkinProperty(p, "cornerRadius", d.cornerRadius);
    setSkinProperty(p, "fillColor", d.fill ? toQColor(*d.fill) : QColor(Qt::transparent));
    setSkinProperty(p, "hoverColor", toQColor(d.hoverLayer));
    setSkinProperty(p, "collapsed", d.collapsed);
    setSkinProperty(p, "padLeft", d.padding.left);
    setSkinProperty(p, "padTop", d.padding.top);
    setSkinProperty(p, "padRight", d.padding.right);
    setSkinProperty(p, "padBottom", d.padding.bottom);
    // Collapsed forces 0; the 56 fallback matters only for values not built by
    // readInputDecoration, which always sets minHeight.
    setSkinProperty(p, "minContainerHeight", d.collapsed ? 0.0 : d.minHeight.value_or(kContainerHeight));

    setSkinProperty(p, "labelText", QString::fromStdString(d.label));
    setSkinProperty(p, "labelColor", toQColor(d.labelColor));
    // The resting label uses bodyLarge and the floated one bodySmall, each with labelStyle laid
    // over it.
    setSkinProperty(p, "labelFont", fontFor(theme, TextStyleRole::bodyLarge, d.labelStyle));
    setSkinProperty(p, "floatingLabelFont", fontFor(theme, TextStyleRole::bodySmall, d.labelStyle));
    setSkinProperty(p, "labelFloats", d.labelFloats);
    setSkinProperty(p, "hintText", QString::fromStdString(d.hint));
    setSkinProperty(p, "hintColor", toQColor(d.hintColor));
    setSkinProperty(p, "hintFont", fontFor(theme, TextStyleRole::bodyLarge, d.hintStyle));
    setSkinProperty(p, "hintMaxLines", d.hintMaxLines);
    setSkinProperty(p, "hintShown", d.hintShown);
    setSkinProperty(p, "hintFadeMs", d.hintFadeMs);

    // inError checks d.error, which is empty when an "error" child fills the slot, so the helper
    // text is sent then.
    setSkinProperty(p, "supportText", QString::fromStdString(d.inError() ? d.error : d.helper));
    setSkinProperty(p, "supportColor", toQColor(d.supportColor));
    setSkinProperty(p, "supportFont", fontFor(theme, TextStyleRole::bodySmall, d.supportStyle));
    setSkinProperty(p, "supportMaxLines", d.supportMaxLines);
    setSkinProperty(p, "counterText", QString::fromStdString(d.counter));
    setSkinProperty(p, "counterColor", toQColor(d.counterColor));
    setSkinProperty(p, "counterFont", fontFor(theme, TextStyleRole::bodySmall, d.counterStyle));

    auto icon = [p](const char* text, const char* family, const std::optional<GlyphText>& glyph) {
        // An absent glyph clears both the text and the font family.
        setSkinProperty(p, text, glyph ? glyph->text : QString());
        setSkinProperty(p, family, glyph ? glyph->family : QString());
    };
    icon("iconText", "iconFamily", d.icon);
    icon("prefixIconText", "prefixIconFamily", d.prefixIcon);
    icon("suffixIconText", "suffixIconFamily", d.suffixIcon);
    setSkinProperty(p, "iconColor", toQColor(d.iconColor));
    setSkinProperty(p, "prefixIconColor", toQColor(d.prefixIconColor));
    setSkinProperty(p, "suffixIconColor", toQColor(d.suffixIconColor));
    // Only the element's own icon makes the suffix icon clickable in the piece.
    setSkinProperty(p, "suffixIconClickable", d.suffixIconIsOwn);

    setSkinProperty(p, "prefixText", QString::fromStdString(d.prefixText));
    setSkinProperty(p, "prefixColor", toQColor(d.prefixColor));
    setSkinProperty(p, "prefixFont", fontFor(theme, TextStyleRole::bodyLarge, d.prefixStyle));
    setSkinProperty(p, "suffixText", QString::fromStdString(d.suffixText));
    setSkinProperty(p, "suffixColor", toQColor(d.suffixColor));
    setSkinProperty(p, "suffixFont", fontFor(theme, TextStyleRole::bodyLarge, d.suffixStyle));
    // Prefix and suffix show with the text: while the label floats, or always without a label.
    setSkinProperty(p, "affixesShown", d.labelFloats || d.label.empty());
}

void InputDecorationView::placeSlot(std::string_view name, QQuickItem* child)
{
    const std::size_t index = slotIndex(name);
    // Unknown slot names, and a missing piece, are ignored.
    if (!m_piece || index >= kDecorationSlots.size())
        return;
    QPointer<BoxLayoutItem>& box = m_slotBoxes[index];
    // Clearing detaches and hides the box but keeps it for the slot's next child.
    if (!child) {
        // The box stays, empty: the slot's child element (and its item) has gone already.
        if (box) {
            box->setChild(nullptr);
            box->setVisible(false);
        }
        return;
    }
    // Each slot's box is made once under its holder and tracks its own implicit size; the QPointer
    // empties if the box is destroyed, so it is then made again.
    if (!box) {
        auto* holder = m_piece->property(kSlotHolders[index]).value<QQuickItem*>();
        box = new BoxLayoutItem(holder);
        box->setAlignment(BoxLayoutItem::Align{-1, 0});
        QObject::connect(box, &QQuickItem::implicitWidthChanged, box, [b = box.data()] { b->setWidth(b->implicitWidth()); });
        QObject::connect(box, &QQuickItem::implicitHeightChanged, box, [b = box.data()] { b->setHeight(b->implicitHeight()); });
    }
    // Reparents only when needed, so calling again with the same child leaves the item tree
    // unchanged.
    if (child->parentItem() != box)
        child->setParentItem(box);
    box->setVisible(true);
    box->setChild(child);
    // Sizes the box at once, without waiting for an implicit-size signal.
    box->setSize({box->implicitWidth(), box->implicitHeight()});
}

void InputDecorationView::onOwnSuffixIconClicked(std::function<void()> clicked)
{
    // Without the piece no callback is registered.
    if (m_piece)
        SignalRelay::connect(m_piece, "suffixIconClicked()", std::move(clicked));
}

} // namespace kelvane::ui

namespace kelvane::ui {

void InputDecorationView::onContainerPressed(std::function<void()> pressed)
{
    // Without the piece no callback is registered; with it, a container press reaches `pressed`
    // through the piece's containerPressed signal.
    if (m_piece)
        SignalRelay::connect(m_piece, "containerPressed()", std::move(pressed));
}

} // namespace kelvane::ui
