/*
 * Builds the iOS-style text field around a "CupertinoTextField" style item and feeds it everything
 * through skin properties. createFrame makes the skin and a hidden stash item for child controls
 * and relays the clear and reveal clicks; placeEditor moves the editor into the skin's input
 * holder. apply reconciles the visible "prefix" and "suffix" children into the stash and moves
 * them into the skin's holders before the base apply runs; showFrame sets fill, border, padding,
 * placeholder and which of prefix, suffix, clear button and reveal eye show. When the style item
 * cannot be created, a bare item is returned and every skin step is skipped.
 */
#include "ui/controls/textinputs/cupertino_text_field_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "core/decode/text_style.h"
#include "core/util/text.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/style/default_text_style.h"
#include "ui/style/icon_glyph.h"
#include "ui/style/text_font.h"
#include "ui/style/theme_object.h"

#include <cmath>

namespace kelvane::ui {
namespace {

// iOS's text field: a white (dark: black) box, a hairline border of black at 20 %, radius 5,
// padding 7, the placeholder in the system placeholder grey.
constexpr Color kLightBox = Color::fromArgb(0xFFFFFFFF);
constexpr Color kDarkBox = Color::fromArgb(0xFF000000);
constexpr Color kHairline = Color::fromArgb(0x33000000);
constexpr double kHairlineWidth = 1;
constexpr double kRadius = 5;
constexpr double kPadding = 7;
constexpr Color kPlaceholderLight = Color::fromArgb(0x4C3C3C43);
constexpr Color kPlaceholderDark = Color::fromArgb(0x4CEBEBF5);
constexpr Color kClearLight = Color::fromArgb(0x993C3C43); // secondary label
constexpr Color kClearDark = Color::fromArgb(0x99EBEBF5);

// Without a style the base font comes back unchanged.
QFont fontOver(QFont font, const std::optional<TextStyle>& style)
{
    return style ? withTextStyle(std::move(font), *style) : font;
}

} // namespace

// Matching ignores case: "Editing" gives editing, while a missing or unknown name such as
// "sometimes" gives the fallback.
OverlayVisibility parseOverlayVisibility(std::optional<std::string_view> name, OverlayVisibility fallback)
{
    if (!name)
        return fallback;
    const std::string lowered = text::toLower(*name);
    if (lowered == "never")
        return OverlayVisibility::never;
    if (lowered == "editing")
        return OverlayVisibility::editing;
    if (lowered == "notediting")
        return OverlayVisibility::notEditing;
    if (lowered == "always")
        return OverlayVisibility::always;
    return fallback;
}

// The modes go by whether the text is empty, not by focus: editing shows only with text,
// notEditing only without.
bool overlayShown(OverlayVisibility mode, bool textEmpty)
{
    switch (mode) {
    case OverlayVisibility::never:
        return false;
    case OverlayVisibility::editing:
        return !textEmpty;
    case OverlayVisibility::notEditing:
        return textEmpty;
    case OverlayVisibility::always:
        break;
    }
    // always, and any value outside the enumerators, shows the part.
    return true;
}

CupertinoTextFieldControl::~CupertinoTextFieldControl() = default;

QQuickItem* CupertinoTextFieldControl::createFrame(QQuickItem* parentItem)
{
    m_skin = context().createStyleItem(QStringLiteral("CupertinoTextField"), parentItem);
    // Without a skin m_stash stays null; the other methods check m_skin before touching either.
    if (!m_skin)
        return new QQuickItem(parentItem);
    // Children reconciled into the hidden stash stay unseen until placeChildIn moves them into a
    // holder.
    m_stash = new QQuickItem(m_skin);
    m_stash->setVisible(false);
    // Clearing goes through replaceTextAsUser with an empty string, like other user edits.
    SignalRelay::connect(m_skin, "clearClicked()", [this] { replaceTextAsUser(QString()); });
    SignalRelay::connect(m_skin, "revealClicked()", [this] { toggleReveal(); });
    return m_skin;
}

void CupertinoTextFieldControl::placeEditor(QQuickItem* editorRoot)
{
    if (m_skin)
        editorRoot->setParentItem(m_skin->property("inputHolder").value<QQuickItem*>());
}

void CupertinoTextFieldControl::apply(const ControlViewModel& viewModel)
{
    if (m_skin) {
        // A hidden prefix or suffix counts as absent.
        const ControlPtr prefix = visibleChildNamed(viewModel.children, "prefix");
        const ControlPtr suffix = visibleChildNamed(viewModel.children, "suffix");
        std::vector<ControlPtr> records;
        if (prefix)
            records.push_back(prefix);
        if (suffix)
            records.push_back(suffix);
        const auto& elements = reconcileChildren(records, m_stash);
        // elements follow the order of records, so with only a suffix the single element is both
        // front and back, and prefixItem is null because prefix is.
        QQuickItem* prefixItem = prefix && !elements.empty() ? elements.front()->item() : nullptr;
        QQuickItem* suffixItem = suffix && !elements.empty() ? elements.back()->item() : nullptr;
        placeChildIn(m_skin->property("prefixHolder").value<QQuickItem*>(), m_prefixBox, prefixItem);
        placeChildIn(m_skin->property("suffixHolder").value<QQuickItem*>(), m_suffixBox, suffixItem);
    }
    // The base apply runs only after the children are in their holders.
    TextInputBase::apply(viewModel);
}

TextCapitalization CupertinoTextFieldControl::capitalizationOf(const Control& c) const
{
    return parseTextCapitalization(attributeText(c, "textCapitalization"));
}

std::string CupertinoTextFieldControl::accessibleNameOf(const Control& c) const
{
    // "placeholderText" wins over "label"; showFrame shows the same text as the placeholder.
    if (auto placeholder = c.attrString("placeholderText"))
        return *placeholder;
    return c.attrString("label", "");
}

bool CupertinoTextFieldControl::rightToLeft(const Control& c) const
{
    return c.attrBool("rtl", false);
}

void CupertinoTextFieldControl::showFrame(const Control& c)
{
    if (!m_skin)
        return;
    const Theme& t = theme();
    const bool dark = themeObject()->dark();
    QQuickItem* s = m_skin;
    setSkinProperty(s, "fillColor", toQColor(parseColor(&t, c, "bgColor").value_or(dark ? kDarkBox : kLightBox)));

    // The border: a JSON border, else a border kind (outline: four sides, underline: the bottom
    // one and square corners, none: the default hairline).
    double radius = kRadius;
    // Only the top-left horizontal radius is used, for every corner.
    if (auto r = parseBorderRadius(c, "borderRadius"))
        radius = r->topLeft.x;
    // "borderColor" and "borderWidth" apply only to the "outline" and "underline" kinds, not to a
    // JSON border.
    const Color kindColor = parseColor(&t, c, "borderColor").value_or(Color::fromArgb(0xFF000000));
    const double kindWidth = c.attrDouble("borderWidth", kHairlineWidth);
    std::optional<Border> border;
    const std::string* borderText = c.attr("border");
    // A border is taken as JSON only when its text starts with '{'.
    const bool isJson = borderText && !borderText->empty() && borderText->front() == '{';
    if (isJson) {
        border = parseBorder(&t, c);
    } else if (borderText) {
        const std::string kind = text::toLower(*borderText);
        const BorderSide side{kindColor, kindWidth};
        if (kind == "outline")
            border = Border{side, side, side, side};
        else if (kind == "underline") {
            border = Border{std::nullopt, std::nullopt, side, std::nullopt};
            // The underline kind has square corners even when "borderRadius" is set.
            radius = 0;
        }
    }
    const BorderSide hairline{kHairline, kHairlineWidth};
    // No border, or any other kind such as "none", gives the hairline on all four sides.
    const Border b = border.value_or(Border{hairline, hairline, hairline, hairline});
    // One rounded border is drawn only when all four sides exist and are equal; otherwise
    // borderWidth is 0 and the edge properties draw each side. An underline has no top side, so it
    // is never round.
    const bool round = b.top && b.top == b.right && b.top == b.bottom && b.top == b.left;
    setSkinProperty(s, "roundBorder", round);
    setSkinProperty(s, "borderColor", round ? toQColor(b.top->color) : QColor(Qt::transparent));
    setSkinProperty(s, "borderWidth", round ? b.top->width : 0.0);
    // A missing side gets width 0 and a transparent colour.
    auto edge = [s](const char* width, const char* color, const std::optional<BorderSide>& side) {
        setSkinProperty(s, width, side ? side->width : 0.0);
        setSkinProperty(s, color, side ? toQColor(side->color) : QColor(Qt::transparent));
    };
    edge("topWidth", "topColor", b.top);
    edge("rightWidth", "rightColor", b.right);
    edge("bottomWidth", "bottomColor", b.bottom);
    edge("leftWidth", "leftColor", b.left);
    setSkinProperty(s, "cornerRadius", radius);
    // Without "padding", 7 on every side.
    const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(EdgeInsets::all(kPadding));
    setSkinProperty(s, "padLeft", padding.left);
    setSkinProperty(s, "padTop", padding.top);
    setSkinProperty(s, "padRight", padding.right);
    setSkinProperty(s, "padBottom", padding.bottom);

    // The placeholder: "placeholderText" (else "label") in "placeholderStyle" (else "labelStyle").
    const bool empty = shownText().isEmpty();
    setSkinProperty(s, "placeholderText", QString::fromStdString(accessibleNameOf(c)));
    auto style = parseTextStyle(&t, c, "placeholderStyle");
    if (!style)
        style = parseTextStyle(&t, c, "labelStyle");
    // The placeholder font starts from the editor's font, else the theme's bodyLarge font, with
    // the placeholder style over it.
    const QFont base = editor() ? editor()->property("font").value<QFont>() : themeObject()->textStyle(TextStyleRole::bodyLarge)->font();
    setSkinProperty(s, "placeholderFont", fontOver(base, style));
    // A style's own colour wins; otherwise the placeholder grey for the light or dark theme.
    const Color placeholder = style && style->color ? *style->color : (dark ? kPlaceholderDark : kPlaceholderLight);
    setSkinProperty(s, "placeholderColor", toQColor(placeholder));
    setSkinProperty(s, "placeholderShown", empty);

    // Prefix and suffix default to always; the clear button defaults to never and never shows
    // while disabled.
    setSkinProperty(s, "prefixShown", overlayShown(parseOverlayVisibility(attributeText(c, "prefixVisibilityMode"), OverlayVisibility::always), empty));
    setSkinProperty(s, "suffixShown", overlayShown(parseOverlayVisibility(attributeText(c, "suffixVisibilityMode"), OverlayVisibility::always), empty));
    setSkinProperty(s, "clearShown", !isDisabled() &&
                                         overlayShown(parseOverlayVisibility(attributeText(c, "clearButtonVisibilityMode"), OverlayVisibility::never), empty));
    setSkinProperty(s, "clearColor", toQColor(dark ? kClearDark : kClearLight));
    setSkinProperty(s, "clearName", QString::fromStdString(c.attrString("clearButtonSemanticsLabel", "Clear")));
    // The eye shows only when showsRevealIcon is true and the glyph is found; a revealed password
    // shows "visibility_off".
    const auto eye = showsRevealIcon() ? glyphOf(isRevealed() ? "visibility_off" : "visibility") : std::nullopt;
    setSkinProperty(s, "revealText", eye ? eye->text : QString());
    setSkinProperty(s, "revealFamily", eye ? eye->family : QString());
    setSkinProperty(s, "revealColor", toQColor(dark ? kClearDark : kClearLight));
    setSkinProperty(s, "revealName", isRevealed() ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
}

} // namespace kelvane::ui
