/*
 * Builds the Material bottom sheet and its iOS-style counterpart on the DialogControl base. fill
 * places the single "content" child into the body layout and sets the skin's colour, corners,
 * handle, drag, clipping and slide time; configure sets the popup's dismissal, barrier, focus trap
 * and frame. Both frames come from bottomEdge, which centres the sheet horizontally against the
 * layer's bottom edge. The Material sheet shows an error box in place of missing content, while
 * the Cupertino sheet leaves its body empty and gives picker content a padded box of fixed height.
 */
#include "ui/controls/dialogs/bottom_sheet_control.h"

#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/controls/dialogs/alert_dialog_control.h"
#include "ui/controls/dialogs/sections_layout.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/style/theme_object.h"

#include <algorithm>
#include <array>

namespace kelvane::ui {
namespace {

// comp.sheet-bottom: corner-extra-large-top, elevation level 1; the modal barrier is the scrim at 32 %.
constexpr double kCornerRadius = 28;
constexpr double kElevation = 1;
constexpr double kScrimAlpha = 0.32;
constexpr double kSlideMs = 300;          // motion medium2
constexpr double kCupertinoSlideMs = 335; // iOS modal pop-ups
constexpr double kCupertinoBarrierAlpha = 0.2;
// Content of any of these types counts as a picker in the Cupertino sheet.
constexpr std::array<std::string_view, 3> kPickerTypes = {"cupertinopicker", "cupertinotimerpicker", "cupertinodatepicker"};

// The frame at the bottom edge, centred, as wide as allowed and as high as the content, within limits.
std::function<QRectF(const QSizeF&, const QSizeF&)> bottomEdge(double maxWidth, double maxHeightFraction,
                                                               std::optional<BoxConstraints> constraints)
{
    // For example, with maxWidth 640, fraction 9/16, a 1000×800 layer and natural height 600: w =
    // 640 and h = min(600, 450) = 450, giving the rect (180, 350, 640, 450).
    return [=](const QSizeF& natural, const QSizeF& layer) {
        double w = std::min(layer.width(), maxWidth);
        double h = std::min(natural.height(), layer.height() * maxHeightFraction);
        if (constraints) {
            // The upper bound is never below the lower, so a maxWidth under minWidth pins the
            // width to minWidth.
            w = std::clamp(w, constraints->minWidth, std::max(constraints->minWidth, constraints->maxWidth));
            h = std::clamp(h, constraints->minHeight, std::max(constraints->minHeight, constraints->maxHeight));
        }
        // Applied after the constraints, so the frame never exceeds the layer even when minWidth
        // or minHeight is larger.
        w = std::min(w, layer.width());
        h = std::min(h, layer.height());
        return QRectF((layer.width() - w) / 2, layer.height() - h, w, h);
    };
}

} // namespace

void BottomSheetControl::surfaceCreated(QQuickItem* surface)
{
    // The skin's "dismissed()" signal closes the route like any other dismissal.
    SignalRelay::connect(surface, "dismissed()", [this] { route().dismiss(); });
}

void BottomSheetControl::fill(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* skin = surfaceItem();
    if (!skin || !body())
        return;
    const ControlPtr content = slotChild(viewModel, "content");
    // Zero or one child, so removed content leaves no child element behind.
    placeChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{});
    QQuickItem* item = itemOf(content);
    // Without content the open sheet shows why.
    if (!item) {
        // The error box is made once, inside the body, and reused; it is hidden again when content
        // comes back.
        if (!m_contentError)
            m_contentError = context().createStyleItem(QStringLiteral("ErrorBox"), body());
        if (m_contentError) {
            setSkinProperty(m_contentError, "message", QStringLiteral("BottomSheet.content must be provided and visible"));
            setSkinProperty(m_contentError, "description", QString());
            m_contentError->setVisible(true);
        }
        item = m_contentError;
    } else if (m_contentError) {
        m_contentError->setVisible(false);
    }
    SectionsLayoutItem::Section s{item};
    s.flexible = true;
    if (!item || item == m_contentError)
        s.align = 0.0;
    body()->setSections({s});
    body()->setActions({});
    body()->setMaxNaturalWidth(kMaxWidth);

    setSkinProperty(skin, "fillColor", toQColor(parseColor(&t, c, "bgColor").value_or(themeRole(*this, ColorRole::surfaceContainerLow))));
    setSkinProperty(skin, "elevation", c.attrDouble("elevation", kElevation));
    double radius = kCornerRadius;
    if (const auto shape = parseOutlinedBorder(c, "shape"))
        radius = shape->kind == OutlinedBorderShape::Kind::roundedRectangle ? shape->radius.topLeft.x : 0;
    setSkinProperty(skin, "radius", radius);
    setSkinProperty(skin, "showHandle", c.attrBool("showDragHandle", false));
    // Dragging needs both "enableDrag" and "dismissible".
    setSkinProperty(skin, "draggable", c.attrBool("enableDrag", false) && c.attrBool("dismissible", true));
    setSkinProperty(skin, "clipContent", c.attrString("clipBehavior", "none") != "none");
    setSkinProperty(skin, "slideMs", kSlideMs);
}

void BottomSheetControl::configure(OverlayLayer::Popup& popup, const Control& record) const
{
    popup.dismissible = record.attrBool("dismissible", true);
    popup.barrierColor = barrierColorOf(*this, record, kScrimAlpha);
    popup.trapFocus = true;
    const bool fullHeight = record.attrBool("isScrollControlled", false);
    // "isScrollControlled" lets the sheet grow to the full layer height instead of 9/16 of it.
    popup.frameRect = bottomEdge(kMaxWidth, fullHeight ? 1.0 : kMaxHeightFraction, parseBoxConstraints(record, "sizeConstraints"));
}

void CupertinoBottomSheetControl::fill(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    QQuickItem* skin = surfaceItem();
    if (!skin || !body())
        return;
    const ControlPtr content = slotChild(viewModel, "content");
    placeChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{});
    const bool picker =
        content && std::find(kPickerTypes.begin(), kPickerTypes.end(), content->type) != kPickerTypes.end();
    SectionsLayoutItem::Section s{itemOf(content)};
    s.flexible = true;
    // Padding is read only for picker content.
    if (picker)
        if (const auto padding = parseEdgeInsets(c, "padding"))
            s.padding = {padding->left, padding->top, padding->right, padding->bottom};
    body()->setSections(s.item ? std::vector<SectionsLayoutItem::Section>{s} : std::vector<SectionsLayoutItem::Section>{});
    body()->setActions({});
    // No width cap, so the sheet spans the layer.
    body()->setMaxNaturalWidth(1e9);
    // A picker gets its box: "height" high on the system background; anything else brings its own.
    if (picker && s.item)
        s.item->setImplicitHeight(c.attrDouble("height", kPickerHeight) - s.padding.top - s.padding.bottom);
    const QColor system = themeObject()->cupertinoScaffoldBackground();
    // A picker takes "bgcolor" and falls back to the system background; any other content always
    // gets the system background.
    setSkinProperty(skin, "fillColor", picker ? toQColor(parseColor(&t, c.attrString("bgcolor", ""), Color::fromArgb(system.rgba()))) : system);
    setSkinProperty(skin, "elevation", 0.0);
    setSkinProperty(skin, "radius", 0.0);
    setSkinProperty(skin, "showHandle", false);
    setSkinProperty(skin, "draggable", false);
    setSkinProperty(skin, "clipContent", true);
    setSkinProperty(skin, "slideMs", kCupertinoSlideMs);
}

void CupertinoBottomSheetControl::configure(OverlayLayer::Popup& popup, const Control& record) const
{
    // Dismissible unless "modal".
    popup.dismissible = !record.attrBool("modal", false);
    // An empty record is passed, so this sheet's own "barrierColor" is not read and the theme
    // scrim at 0.2 applies.
    popup.barrierColor = barrierColorOf(*this, Control{}, kCupertinoBarrierAlpha);
    popup.trapFocus = true;
    // bottomEdge cuts 1e9 down to the layer width, so the frame spans the layer and may reach its
    // full height.
    popup.frameRect = bottomEdge(1e9, 1.0, std::nullopt);
}

} // namespace kelvane::ui
