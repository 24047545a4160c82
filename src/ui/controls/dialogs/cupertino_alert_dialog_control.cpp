/*
 * Fills the iOS alert's surface and body from its "title", "content" and "action" children and
 * frames it in the centre of the overlay layer. checkContent rejects an alert that has none of the
 * three. fill places the children, sets the translucent bar-background material, and builds padded
 * title and content sections above the actions. configure sets the dismissal, the barrier and the
 * centred frame.
 */
#include "ui/controls/dialogs/cupertino_alert_dialog_control.h"

#include "ui/controls/dialogs/alert_dialog_control.h"
#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr double kCornerRadius = 14;
constexpr double kPadding = 16;       // around the title and content
constexpr double kTitleContentGap = 4;
constexpr int kMaxActionsInRow = 2;
constexpr double kBarrierAlpha = 0.2;
constexpr double kScreenMargin = 20;  // kept free around the alert
} // namespace

std::optional<std::string> CupertinoAlertDialogControl::checkContent(const ControlViewModel& viewModel) const
{
    // An error only when all three are absent; any one of them alone is enough.
    if (!slotChild(viewModel, "title") && !slotChild(viewModel, "content") && slotChildren(viewModel, "action").empty())
        return "CupertinoAlertDialog has nothing to display. Provide at minimum one of the following: title, content, actions";
    return std::nullopt;
}

void CupertinoAlertDialogControl::fill(const ControlViewModel& viewModel)
{
    QQuickItem* skin = surfaceItem();
    if (!skin || !body())
        return;
    const ControlPtr title = slotChild(viewModel, "title");
    const ControlPtr content = slotChild(viewModel, "content");
    const auto actions = slotChildren(viewModel, "action");
    std::vector<ControlPtr> records;
    for (const auto& r : {title, content})
        if (r)
            records.push_back(r);
    records.insert(records.end(), actions.begin(), actions.end());
    placeChildren(records);

    // The iOS alert's material: the bar background of the theme in force (translucent), no shadow.
    setSkinProperty(skin, "fillColor", themeObject()->cupertinoBarBackground());
    setSkinProperty(skin, "elevation", 0.0);
    setSkinProperty(skin, "radius", kCornerRadius);
    setSkinProperty(skin, "clipContent", true);
    setSkinProperty(skin, "accessibleName", QString());

    std::vector<SectionsLayoutItem::Section> sections;
    const bool both = title && content;
    // The title gets 16 at the sides and 20 on top; below it gets 4 when content follows, else 16.
    if (title)
        sections.push_back({itemOf(title), {kPadding, kPadding + 4, kPadding, both ? kTitleContentGap : kPadding}, 0.0});
    // The content drops its top padding under a title and is the flexible section.
    if (content) {
        SectionsLayoutItem::Section s{itemOf(content), {kPadding, both ? 0 : kPadding, kPadding, kPadding}, 0.0};
        s.flexible = true;
        sections.push_back(s);
    }
    body()->setSections(std::move(sections));
    SectionsLayoutItem::Actions row;
    for (const auto& a : actions)
        row.items.emplace_back(itemOf(a));
    row.spacing = 0;
    row.stretch = true;
    // Up to two actions share a row; three or more stack in a column.
    row.column = actions.size() > std::size_t(kMaxActionsInRow);
    row.stretchColumn = true;
    body()->setActions(std::move(row));
    body()->setMaxNaturalWidth(kWidth);
}

void CupertinoAlertDialogControl::configure(OverlayLayer::Popup& popup, const Control& record) const
{
    // Dismissible unless "modal".
    popup.dismissible = !record.attrBool("modal", false);
    popup.barrierColor = barrierColorOf(*this, record, kBarrierAlpha);
    popup.trapFocus = true;
    popup.frameRect = [](const QSizeF& natural, const QSizeF& layer) {
        // 20 is kept free on every side, and the max with 0 keeps the size non-negative on a layer
        // under 40; for example, a layer 300 wide caps the width at 260.
        const double w = std::min(kWidth, std::max(0.0, layer.width() - 2 * kScreenMargin));
        const double h = std::min(natural.height(), std::max(0.0, layer.height() - 2 * kScreenMargin));
        return QRectF((layer.width() - w) / 2, (layer.height() - h) / 2, w, h);
    };
}

} // namespace kelvane::ui
