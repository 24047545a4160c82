/*
 * Turns each rise of "open" into one showing of a bar through the page's messenger. apply stores
 * the view model and, on a false-to-true change with a visible "content" child, defers show. show
 * builds the content box inside the bar's "holder" once, wires the bar's action, close and swipe
 * signals to hiding the current ticket, replaces the bar on screen and writes "open" back as
 * "false". fill runs from show and from each apply while m_ticket is set. It reconciles the
 * content child into the box and pushes colours, radius, texts and padding onto the bar's skin
 * properties.
 */
#include "ui/controls/dialogs/snack_bar_control.h"

#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/overlay/dialog_route.h"
#include "ui/style/icon_glyph.h"

#include <algorithm>

namespace kelvane::ui {
namespace {

// comp.snackbar: corner-extra-small, elevation level 3; Material's margins for a floating bar.
constexpr double kCornerRadius = 4;
constexpr double kElevation = 6;
constexpr EdgeInsets kFloatingMargin{15, 5, 15, 10};
// Caps a floating bar's width only when no "width" attribute is given.
constexpr double kMaxFloatingWidth = 600;
constexpr const char* kCloseIcon = "close";

} // namespace

// Reads "duration" in milliseconds. A negative value is reported and replaced by 4000, and a value
// past int's range is clamped, so 5000000000 becomes 2147483647.
int SnackBarControl::duration(const Control& record) const
{
    const long long ms = record.attrInt("duration", kDefaultDurationMs);
    if (ms < 0) {
        reportMalformedAttribute(record, "duration", "a negative duration");
        return kDefaultDurationMs;
    }
    return int(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

void SnackBarControl::apply(const ControlViewModel& viewModel)
{
    m_viewModel = viewModel;
    const Control& c = *viewModel.control;
    const bool open = DialogRoute::readOpen(c);
    // Only a false-to-true change opens the bar. show writes "open" = "false" back, so the next
    // apply sees false and resets m_lastSeen, and a later true opens it again.
    if (open && !m_lastSeen) {
        if (!visibleChildNamed(viewModel.children, "content")) {
            showError(std::string("SnackBar.content must be provided and visible"));
            // The return comes before m_lastSeen is updated, so the next build still sees a rise
            // and retries.
            return; // the opening is tried again at the next build
        }
        showError(std::nullopt);
        // show reads m_viewModel when it runs, so it uses the latest view model stored by apply.
        later([this] { show(); });
    } else if (!open) {
        showError(std::nullopt);
    }
    m_lastSeen = open;
    // Before the first show there is no content box, and fill would do nothing.
    if (m_ticket)
        fill(viewModel);
}

void SnackBarControl::show()
{
    PageMessenger* m = messenger();
    QQuickItem* bar = ensureBar(QStringLiteral("SnackBar"));
    // Without a messenger, a bar or a stored view model, nothing is shown and m_ticket keeps its
    // old value.
    if (!m || !bar || !m_viewModel)
        return;
    // The content box is built on the first show only. The holder's size drives the box's size,
    // and the box's implicit size drives the holder's, so the bar grows with its content.
    if (!m_contentBox) {
        auto* holder = bar->property("holder").value<QQuickItem*>();
        m_contentBox = new BoxLayoutItem(holder);
        m_contentBox->setAlignment(BoxLayoutItem::Align{-1, 0});
        auto fit = [box = m_contentBox, holder] { box->setSize(holder->size()); };
        QObject::connect(holder, &QQuickItem::widthChanged, m_contentBox, fit);
        QObject::connect(holder, &QQuickItem::heightChanged, m_contentBox, fit);
        QObject::connect(m_contentBox, &QQuickItem::implicitWidthChanged, holder, [box = m_contentBox, holder] { holder->setImplicitWidth(box->implicitWidth()); });
        QObject::connect(m_contentBox, &QQuickItem::implicitHeightChanged, holder, [box = m_contentBox, holder] { holder->setImplicitHeight(box->implicitHeight()); });
        fit();
        // Each handler reads m_ticket when the signal fires, so it hides whichever showing is
        // current then.
        SignalRelay::connect(bar, "actionPressed()", [this] {
            sendEvent("action");
            if (PageMessenger* m = messenger())
                m->hideSnackBar(m_ticket);
        });
        SignalRelay::connect(bar, "closePressed()", [this] {
            if (PageMessenger* m = messenger())
                m->hideSnackBar(m_ticket);
        });
        SignalRelay::connect(bar, "swiped()", [this] {
            if (PageMessenger* m = messenger())
                m->hideSnackBar(m_ticket);
        });
    }
    // The bar shown now goes, this one comes (the same control's bar too: it shows again).
    m->removeCurrentSnackBar();
    const Control& c = *m_viewModel->control;
    PageMessenger::Bar entry;
    entry.content = bar;
    entry.durationMs = duration(c);
    const bool floating = c.attrString("behavior", "fixed") == "floating";
    const auto width = c.attrDouble("width");
    const EdgeInsets margin = parseEdgeInsets(c, "margin").value_or(kFloatingMargin);
    // A fixed bar spans the layer's full width at its bottom. A floating bar on an 800-wide layer
    // with 15 and 15 side margins gets w = min(600, 770) = 600 and x = 15 + (770 - 600) / 2 = 100.
    // With "width" = 300 it gets w = 300 and x = 250, so the side margins are ignored. The bottom
    // margin applies to floating bars in both cases.
    entry.frameRect = [floating, width, margin](const QSizeF& natural, const QSizeF& layer) {
        if (!floating)
            return QRectF(0, layer.height() - natural.height(), layer.width(), natural.height());
        const double w = width ? std::min(*width, layer.width())
                               : std::min(kMaxFloatingWidth, std::max(0.0, layer.width() - margin.left - margin.right));
        const double x = width ? (layer.width() - w) / 2 : margin.left + (layer.width() - margin.left - margin.right - w) / 2;
        return QRectF(x, layer.height() - natural.height() - margin.bottom, w, natural.height());
    };
    entry.visible = [this] { sendEvent("visible"); };
    entry.hidden = [this](QQuickItem*) { barHidden(); };
    // The ticket is stored before fill, so later applies refill this bar.
    m_ticket = m->showSnackBar(std::move(entry));
    fill(*m_viewModel);
    // Writing "open" back as false lets the next true count as a new rise.
    backend().updateControlState(id(), {{"open", "false"}});
}

void SnackBarControl::fill(const ControlViewModel& viewModel)
{
    QQuickItem* bar = barItem();
    if (!bar || !m_contentBox)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    // Reconciling an empty list removes a content child that was hidden or dropped, and
    // setChild(nullptr) empties the box.
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_contentBox);
    m_contentBox->setChild(children.empty() ? nullptr : children.front()->item());

    setSkinProperty(bar, "fillColor", toQColor(parseColor(&t, c, "bgColor").value_or(themeRole(*this, ColorRole::inverseSurface))));
    setSkinProperty(bar, "actionColor", toQColor(parseColor(&t, c, "actionColor").value_or(themeRole(*this, ColorRole::inversePrimary))));
    setSkinProperty(bar, "closeColor", toQColor(parseColor(&t, c, "closeIconColor").value_or(themeRole(*this, ColorRole::onInverseSurface))));
    setSkinProperty(bar, "elevation", c.attrDouble("elevation", kElevation));
    // A floating bar gets radius 4 and a fixed bar 0. A "shape" attribute overrides both: a
    // rounded rectangle gives its top-left horizontal radius, and any other kind gives 0.
    double radius = c.attrString("behavior", "fixed") == "floating" ? kCornerRadius : 0;
    if (const auto shape = parseOutlinedBorder(c, "shape"))
        radius = shape->kind == OutlinedBorderShape::Kind::roundedRectangle ? shape->radius.topLeft.x : 0;
    setSkinProperty(bar, "radius", radius);
    setSkinProperty(bar, "actionText", QString::fromStdString(c.attrString("action", "")));
    setSkinProperty(bar, "showClose", c.attrBool("showCloseIcon", false));
    // If the close glyph is not found, the text and family are empty strings.
    const auto glyph = glyphOf(kCloseIcon);
    setSkinProperty(bar, "closeIconText", glyph ? glyph->text : QString());
    setSkinProperty(bar, "closeIconFamily", glyph ? glyph->family : QString());
    setSkinProperty(bar, "dismissDirection", QString::fromStdString(c.attrString("dismissDirection", "down")));
    // Only the left and top insets of "padding" are used, as the horizontal and vertical padding.
    // Without "padding" the bar's current values stay.
    if (const auto padding = parseEdgeInsets(c, "padding")) {
        setSkinProperty(bar, "horizontalPadding", padding->left);
        setSkinProperty(bar, "verticalPadding", padding->top);
    }
}

} // namespace kelvane::ui
