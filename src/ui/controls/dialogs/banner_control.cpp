/*
 * Shows the banner through the page messenger when "open" turns from false to true, after checking
 * that a visible "content" and at least one visible "action" exist, and asks the messenger to hide
 * it when "open" turns back. apply tracks the last seen "open" and defers showing and hiding with
 * later(). show builds the SectionsLayoutItem body once, registers the bar entry and keeps the
 * returned ticket. fill lays the leading item, content and actions into that body and copies
 * colours, elevation and margin to the bar's skin; apply calls it only while a ticket is held.
 */
#include "ui/controls/dialogs/banner_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/named_children.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/overlay/dialog_route.h"

namespace kelvane::ui {
namespace {

// Material's banner: 16 around the leading item and the content, 8 around the actions.
constexpr EdgeInsets kContentPadding{16, 24, 16, 4};
// Default gap after the leading item; only the right edge of "leadingPadding" replaces it, and
// only when a leading item is shown.
constexpr double kLeadingGap = 16;
constexpr double kMinActionBarHeight = 52;
constexpr double kElevation = 1;

SectionsLayoutItem::Insets insetsOf(const EdgeInsets& e) { return {e.left, e.top, e.right, e.bottom}; }

} // namespace

void BannerControl::apply(const ControlViewModel& viewModel)
{
    m_viewModel = viewModel;
    const Control& c = *viewModel.control;
    const bool open = DialogRoute::readOpen(c);
    // Only the false-to-true change validates and shows; an error returns before m_lastSeen is
    // updated, so the next apply with "open" still true checks again.
    if (open && !m_lastSeen) {
        if (!visibleChildNamed(viewModel.children, "content")) {
            showError(std::string("Banner.content must be provided and visible"));
            return;
        }
        if (visibleChildrenNamed(viewModel.children, "action").empty()) {
            showError(std::string("Banner.actions must be provided and at least one action should be visible"));
            return;
        }
        showError(std::nullopt);
        // Deferred; show() rechecks m_lastSeen, so a close that arrives before it runs leaves
        // nothing shown.
        later([this] { show(); });
    } else if (!open && m_lastSeen) {
        later([this] {
            // Hides only a banner that got a ticket from the messenger.
            if (PageMessenger* m = messenger(); m && m_ticket)
                m->hideBanner(m_ticket);
        });
    } else if (!open) {
        // Staying closed clears an error left over from a failed open.
        showError(std::nullopt);
    }
    m_lastSeen = open;
    // Refills a banner that is already shown so that attribute and child changes reach it.
    if (m_ticket)
        fill(viewModel);
}

void BannerControl::show()
{
    PageMessenger* m = messenger();
    QQuickItem* bar = ensureBar(QStringLiteral("Banner"));
    // Any of these missing, or "open" turned false before this deferred call, means nothing is
    // shown.
    if (!m || !bar || !m_viewModel || !m_lastSeen)
        return;
    // The body is created once, parented to the bar, and handed to the bar's skin as its "body".
    if (!m_body) {
        m_body = new SectionsLayoutItem(bar);
        setSkinProperty(bar, "body", QVariant::fromValue(static_cast<QQuickItem*>(m_body)));
    }
    PageMessenger::Bar entry;
    entry.content = bar;
    // The frame is the full layer width at the top edge with the natural height: natural 300×72 in
    // a 400×800 layer gives (0, 0, 400, 72).
    entry.frameRect = [](const QSizeF& natural, const QSizeF& layer) {
        return QRectF(0, 0, layer.width(), natural.height());
    };
    entry.visible = [this] { sendEvent("visible"); };
    entry.hidden = [this](QQuickItem*) { barHidden(); };
    m_ticket = m->showBanner(std::move(entry));
    fill(*m_viewModel);
}

void BannerControl::fill(const ControlViewModel& viewModel)
{
    QQuickItem* bar = barItem();
    if (!bar || !m_body)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const ControlPtr leading = visibleChildNamed(viewModel.children, "leading");
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    const auto actions = visibleChildrenNamed(viewModel.children, "action");
    std::vector<ControlPtr> records;
    // Children are reconciled in the order leading, content, actions, and missing ones are
    // skipped.
    for (const auto& r : {leading, content})
        if (r)
            records.push_back(r);
    records.insert(records.end(), actions.begin(), actions.end());
    reconcileChildren(records, m_body);
    // Finds the element built for a record by its id; a null record, or one with no element, gives
    // nullptr.
    auto itemOf = [this](const ControlPtr& record) -> QQuickItem* {
        if (record)
            for (const auto& child : children())
                if (child->id() == record->id)
                    return child->item();
        return nullptr;
    };
    SectionsLayoutItem::Section s{itemOf(content), insetsOf(parseEdgeInsets(c, "contentPadding").value_or(kContentPadding))};
    s.leading = itemOf(leading);
    s.leadingGap = kLeadingGap;
    if (s.leading)
        if (const auto lp = parseEdgeInsets(c, "leadingPadding"))
            s.leadingGap = lp->right;
    m_body->setSections({s});
    SectionsLayoutItem::Actions row;
    for (const auto& a : actions)
        row.items.emplace_back(itemOf(a));
    const double minBar = c.attrDouble("minActionBarHeight", kMinActionBarHeight);
    row.padding = {8, 8, 8, 8};
    (void)minBar;
    row.spacing = 8;
    row.align = 1;
    m_body->setActions(std::move(row));

    // Each colour is the attribute when it parses, else the theme role.
    setSkinProperty(bar, "fillColor", toQColor(parseColor(&t, c, "bgcolor").value_or(themeRole(*this, ColorRole::surfaceContainerLow))));
    setSkinProperty(bar, "shadowColor", toQColor(parseColor(&t, c, "shadowColor").value_or(themeRole(*this, ColorRole::shadow))));
    setSkinProperty(bar, "dividerColor", toQColor(parseColor(&t, c, "dividerColor").value_or(themeRole(*this, ColorRole::outlineVariant))));
    setSkinProperty(bar, "elevation", c.attrDouble("elevation", kElevation));
    // With no "margin" every side is zero.
    const EdgeInsets margin = parseEdgeInsets(c, "margin").value_or(EdgeInsets{});
    setSkinProperty(bar, "marginLeft", margin.left);
    setSkinProperty(bar, "marginTop", margin.top);
    setSkinProperty(bar, "marginRight", margin.right);
    setSkinProperty(bar, "marginBottom", margin.bottom);
}

} // namespace kelvane::ui
