/*
 * Runs the dialog life shared by the picker kinds. The constructor gives the DialogRoute hooks
 * that make the kind's skin on the first popup, reset it from the record (opened, then refresh)
 * and centre it in the layer with fixed insets. apply passes each built record to the route and
 * refreshes the skin while it is shown. finish stores the picked text and closes the route as its
 * owner; the completed hook then runs complete, which writes "value" and "open" back and sends
 * "change" or "dismiss". m_picked is cleared at each popup, so an ending without finish counts as
 * a dismissal.
 */
#include "ui/controls/pickers/picker_dialog_control.h"

#include "ui/controls/dialogs/alert_dialog_control.h"
#include "ui/element/skin_property.h"
#include "ui/layout/box_layout.h"

#include <algorithm>

namespace kelvane::ui {
namespace {
constexpr double kScrimAlpha = 0.32;       // the modal barrier: the scrim at 32 %
constexpr double kInsetHorizontal = 16;    // room kept free between the dialog and the window's edges
constexpr double kInsetVertical = 24;
} // namespace

// Falls back to the built-in text only when the attribute is absent; an attribute that is present
// but empty is shown as empty.
QString pickerText(const Control& record, const char* name, const char* fallback)
{
    const auto text = record.attrString(name);
    return text ? QString::fromStdString(*text) : QString::fromUtf8(fallback);
}

// Both keys are always present, so a skin can read them without checking; with no glyph each holds
// an empty QString.
QVariantMap glyphVariant(const std::optional<GlyphText>& glyph)
{
    QVariantMap map;
    map.insert(QStringLiteral("family"), glyph ? glyph->family : QString());
    map.insert(QStringLiteral("text"), glyph ? glyph->text : QString());
    return map;
}

PickerDialogControl::PickerDialogControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    // userEndsOnly keeps the route open when "open" turns false from the Python side, as the
    // header describes.
    DialogRoute::Hooks hooks;
    hooks.userEndsOnly = true;
    hooks.popup = [this] {
        OverlayLayer::Popup popup;
        // The skin is made at the first opening and kept for later ones, so skinCreated runs once
        // and a kind connects its signals once.
        if (!m_skin) {
            m_skin = this->context().createStyleItem(skinName(), nullptr);
            if (m_skin)
                skinCreated(m_skin);
        }
        // Clears a choice left from an earlier opening, so that an ending without finish reports
        // "dismiss".
        m_picked.reset();
        // opened must run before refresh, because refresh shows the state that opened has just
        // reset from the record; with no record or no skin, the barrier colour is left unset.
        if (const ControlPtr record = control(); record && m_skin) {
            opened(*record);
            refresh(*record);
            popup.barrierColor = barrierColorOf(*this, *record, kScrimAlpha);
        }
        // The skin takes the frame's focus, so that the keys reach the part it gave focus to (the
        // calendar, the hour) as soon as the dialog opens, not the frame around it.
        if (m_skin)
            m_skin->setFocus(true);
        popup.content = m_skin;
        popup.dismissible = true;
        popup.trapFocus = true;
        // Centres the dialog and shrinks it to the layer less the insets, never below zero: in a
        // 300x400 layer a 360x500 skin gets w = min(360, 268) = 268 and h = min(500, 352) = 352,
        // placed at (16, 24).
        popup.frameRect = [](const QSizeF& natural, const QSizeF& layer) {
            const double w = std::min(natural.width(), std::max(0.0, layer.width() - 2 * kInsetHorizontal));
            const double h = std::min(natural.height(), std::max(0.0, layer.height() - 2 * kInsetVertical));
            return QRectF((layer.width() - w) / 2, (layer.height() - h) / 2, w, h);
        };
        if (m_skin)
            setSkinProperty(m_skin, "shown", true);
        return popup;
    };
    // Only the skin's "shown" flag is lowered here; the write-back to the state map is left to
    // complete.
    hooks.closed = [](QQuickItem* content) {
        if (content)
            setSkinProperty(content, "shown", false);
    };
    hooks.completed = [this] { complete(); };
    m_route = std::make_unique<DialogRoute>(*this, std::move(hooks));
}

PickerDialogControl::~PickerDialogControl() { releaseSkin(); }

void PickerDialogControl::releaseSkin()
{
    // The route goes before the skin so it never holds a deleted skin; deleting through data()
    // does nothing when the QPointer is already null.
    m_route.reset(); // the route closes first, quietly
    delete m_skin.data();
}

QQuickItem* PickerDialogControl::createItems(QQuickItem* parentItem)
{
    // The box is the control's only item in the page; the dialog itself lives in the overlay
    // layer, not under parentItem.
    m_box = new BoxLayoutItem(parentItem);
    return m_box;
}

void PickerDialogControl::apply(const ControlViewModel& viewModel)
{
    // After releaseSkin the route is gone, so a build that arrives during destruction does
    // nothing.
    if (!m_route)
        return;
    m_route->apply(*viewModel.control);
    // A closed dialog is not refreshed here; the popup hook refreshes it when it opens.
    if (m_route->isShown() && m_skin)
        refresh(*viewModel.control);
}

void PickerDialogControl::refreshNow()
{
    if (const ControlPtr record = control(); record && m_skin)
        refresh(*record);
}

void PickerDialogControl::finish(std::optional<std::string> picked)
{
    // Ignored unless the dialog is shown, so a second cancel or confirm after closing sends
    // nothing.
    if (!m_route || !m_route->isShown())
        return;
    m_picked = std::move(picked);
    // m_picked must be set before the close, because complete reads it when the route completes.
    m_route->layer()->close(m_route->handle(), OverlayLayer::CloseReason::closedByOwner);
}

void PickerDialogControl::entryModeChanged(const std::string& mode)
{
    context().backend().triggerControlEvent(id(), "entryModeChange", mode);
}

void PickerDialogControl::complete()
{
    const bool changed = m_picked.has_value();
    // std::exchange clears m_picked as it is read, so the same choice is never reported at a later
    // ending.
    const std::string text = changed ? *std::exchange(m_picked, std::nullopt) : dismissText();
    auto& backend = context().backend();
    const std::string id = this->id(); // the write-back may rebuild this element
    // The state is written before the event, so a handler of "change" or "dismiss" already sees
    // "open" false and "value" holding the same text.
    backend.updateControlState(id, {{"value", text}, {"open", "false"}});
    backend.triggerControlEvent(id, changed ? "change" : "dismiss", text);
}

} // namespace kelvane::ui
