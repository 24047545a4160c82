/*
 * Fills an alert dialog's surface from its record. checkContent rejects a record with no title,
 * content or action. fill places the icon, title, content and action children, sets the surface's
 * colours, elevation, corner radius and clipping, then hands a SectionsLayoutItem the sections
 * from top to bottom and the action row. configure sets the popup's dismissal, barrier colour and
 * focus trap, plus a frame function that fits the dialog inside the inset padding and aligns it.
 * barrierColorOf is shared: an explicit "barrierColor" wins over the theme's scrim at a given
 * opacity.
 */
#include "ui/controls/dialogs/alert_dialog_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"

#include <algorithm>

namespace kelvane::ui {
namespace {

// comp.dialog: corner-extra-large, elevation level 3, a 24 dp icon; the paddings are Material 3's.
constexpr double kCornerRadius = 28;
constexpr double kElevation = 6;
// EdgeInsets values are read by insetsOf as left, top, right, bottom.
constexpr EdgeInsets kContentPadding{24, 20, 24, 24};
constexpr EdgeInsets kInsetPadding{40, 24, 40, 24};
constexpr double kPadding = 24;        // around the icon, title and actions
constexpr double kIconTitleGap = 16;
constexpr double kTitleContentGap = 16;
constexpr double kActionSpacing = 8;
constexpr double kScrimAlpha = 0.32;   // the modal barrier: the scrim at 32 %

SectionsLayoutItem::Insets insetsOf(const EdgeInsets& e) { return {e.left, e.top, e.right, e.bottom}; }

} // namespace

QColor barrierColorOf(const ControlElement& element, const Control& record, double alpha)
{
    if (const auto color = parseColor(&element.theme(), record, "barrierColor"))
        return toQColor(*color);
    QColor scrim = toQColor(themeRole(element, ColorRole::scrim));
    scrim.setAlphaF(float(alpha));
    return scrim;
}

std::optional<std::string> AlertDialogControl::checkContent(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    // Title text counts as much as a title child; an icon alone is not enough to display.
    if (!slotChild(viewModel, "title") && c.attrString("title", "").empty() && !slotChild(viewModel, "content") &&
        slotChildren(viewModel, "action").empty())
        return "AlertDialog has nothing to display. Provide at minimum one of the following: title, content, actions";
    return std::nullopt;
}

void AlertDialogControl::fill(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* skin = surfaceItem();
    if (!skin || !body())
        return;
    const ControlPtr icon = slotChild(viewModel, "icon");
    const ControlPtr titleChild = slotChild(viewModel, "title");
    const ControlPtr content = slotChild(viewModel, "content");
    const auto actions = slotChildren(viewModel, "action");
    std::vector<ControlPtr> records;
    for (const auto& r : {icon, titleChild, content})
        if (r)
            records.push_back(r);
    records.insert(records.end(), actions.begin(), actions.end());
    // Children are placed in the order icon, title, content, then actions, with empty slots
    // skipped.
    placeChildren(records);

    setSkinProperty(skin, "fillColor", toQColor(parseColor(&t, c, "bgcolor").value_or(themeRole(*this, ColorRole::surfaceContainerHigh))));
    setSkinProperty(skin, "shadowColor", toQColor(parseColor(&t, c, "shadowColor").value_or(themeRole(*this, ColorRole::shadow))));
    setSkinProperty(skin, "elevation", c.attrDouble("elevation", kElevation));
    double radius = kCornerRadius;
    if (const auto shape = parseOutlinedBorder(c, "shape"))
        radius = shape->kind == OutlinedBorderShape::Kind::roundedRectangle ? shape->radius.topLeft.x : 0;
    setSkinProperty(skin, "radius", radius);
    // Clipping is off unless "clipBehavior" is given and is not "none".
    setSkinProperty(skin, "clipContent", c.attrString("clipBehavior", "none") != "none");
    const auto label = c.attrString("semanticsLabel");
    // A "semanticsLabel" attribute, even an empty one, wins over the title text.
    setSkinProperty(skin, "accessibleName", QString::fromStdString(label ? *label : c.attrString("title", "")));

    // The sections, top to bottom; the paddings follow Material 3's dialog and the attributes.
    std::vector<SectionsLayoutItem::Section> sections;
    const bool hasIcon = icon != nullptr;
    if (hasIcon) {
        const EdgeInsets p = parseEdgeInsets(c, "iconPadding").value_or(EdgeInsets{kPadding, kPadding, kPadding, kIconTitleGap});
        sections.push_back({itemOf(icon), insetsOf(p), 0.0});
    }
    QQuickItem* title = itemOf(titleChild);
    if (!title) {
        const Color headline = themeRole(*this, ColorRole::onSurface);
        title = textItem(0, c.attrString("title", ""), "headlineSmall", toQColor(headline),
                         hasIcon ? Qt::AlignHCenter : Qt::AlignLeft);
    } else {
        // With a title child, text item 0 is handed empty text so no headline text shows beside
        // it.
        textItem(0, "", "", {}, 0);
    }
    if (title) {
        const EdgeInsets p = parseEdgeInsets(c, "titlePadding")
                                 .value_or(EdgeInsets{kPadding, hasIcon ? 0 : kPadding, kPadding, content ? 0.0 : 20.0});
        std::optional<double> align;
        // Under an icon the title section is aligned at 0, matching the centred headline.
        if (hasIcon)
            align = 0.0;
        sections.push_back({title, insetsOf(p), align});
    }
    if (QQuickItem* item = itemOf(content)) {
        EdgeInsets p = parseEdgeInsets(c, "contentPadding").value_or(kContentPadding);
        // With a title and no explicit "contentPadding", the top shrinks from 20 to the 16 gap.
        if (title && !c.attr("contentPadding"))
            p.top = kTitleContentGap;
        SectionsLayoutItem::Section s{item, insetsOf(p)};
        // Only the content section is marked flexible.
        s.flexible = true;
        sections.push_back(s);
    }
    body()->setSections(std::move(sections));

    SectionsLayoutItem::Actions row;
    for (const auto& a : actions)
        row.items.emplace_back(itemOf(a));
    row.padding = insetsOf(parseEdgeInsets(c, "actionsPadding").value_or(EdgeInsets{kPadding, 0, kPadding, kPadding}));
    if (const auto buttonPadding = parseEdgeInsets(c, "actionButtonPadding"))
        row.spacing = buttonPadding->left + buttonPadding->right;
    else
        row.spacing = kActionSpacing;
    row.overflowSpacing = c.attrDouble("actionsOverflowButtonSpacing", 0);
    // Actions default to the end; the spread cases leave row.align at its default.
    switch (parseMainAxisAlignment(c.attrString("actionsAlignment"), MainAxisAlignment::end)) {
    case MainAxisAlignment::start: row.align = -1; break;
    case MainAxisAlignment::center: row.align = 0; break;
    case MainAxisAlignment::end: row.align = 1; break;
    case MainAxisAlignment::spaceBetween: row.spread = SectionsLayoutItem::Actions::Spread::between; break;
    case MainAxisAlignment::spaceAround: row.spread = SectionsLayoutItem::Actions::Spread::around; break;
    case MainAxisAlignment::spaceEvenly: row.spread = SectionsLayoutItem::Actions::Spread::evenly; break;
    }
    body()->setActions(std::move(row));
    // The natural width is capped at kMaxWidth, the same cap frameRect applies.
    body()->setMaxNaturalWidth(kMaxWidth);
}

void AlertDialogControl::configure(OverlayLayer::Popup& popup, const Control& record) const
{
    // "modal" makes the popup non-dismissible; it is dismissible by default.
    popup.dismissible = !record.attrBool("modal", false);
    popup.barrierColor = barrierColorOf(*this, record, kScrimAlpha);
    popup.trapFocus = true;
    const EdgeInsets inset = parseEdgeInsets(record, "insetPadding").value_or(kInsetPadding);
    const Alignment align = parseAlignment(record, "alignment").value_or(Alignment::center());
    // For a centred dialog in an 800×600 layer with the default insets and a 300×200 natural size
    // within the width limits, roomW is 720 and roomH 552, so x = 40 + 420·0.5 = 250 and y = 24 +
    // 352·0.5 = 200.
    popup.frameRect = [inset, align](const QSizeF& natural, const QSizeF& layer) {
        const double roomW = std::max(0.0, layer.width() - inset.left - inset.right);
        const double roomH = std::max(0.0, layer.height() - inset.top - inset.bottom);
        const double w = std::min(roomW, std::clamp(natural.width(), kMinWidth, kMaxWidth));
        // The height has no minimum; it is only capped by the room left inside the insets.
        const double h = std::min(roomH, natural.height());
        return QRectF(inset.left + (roomW - w) * (align.x + 1) / 2, inset.top + (roomH - h) * (align.y + 1) / 2, w, h);
    };
}

} // namespace kelvane::ui
