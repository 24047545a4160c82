#include "ui/controls/buttons/popup_menu_button_control.h"

#include "core/decode/animation.h"
#include "core/decode/attribute.h"
#include "core/decode/borders.h"
#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/implicit_animator.h"
#include "ui/element/named_children.h"
#include "ui/items/cursor_shape.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/button_item.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/icon_glyph.h"

#include <algorithm>
#include <functional>

namespace kelvane::ui {
namespace {
constexpr double kStateLayerSize = 40; // the face is an icon button
constexpr double kIconSize = 24;
constexpr EdgeInsets kPadding{8, 8, 8, 8};
constexpr double kItemHeight = 48;     // menu list items
constexpr double kMenuRadius = 10;     // the menu's shape under Material 3 here
constexpr double kMenuElevation = 3;   // level 2
constexpr EdgeInsets kMenuPadding{0, 8, 0, 8};
constexpr EdgeInsets kItemPadding{12, 0, 12, 0};
constexpr double kMenuMinWidth = 112;  // 2 × 56, Material's menu width step
constexpr double kMenuMaxWidth = 280;  // 5 × 56
constexpr const char* kDefaultIcon = "more_vert";
// A closed menu leaves by fading and rolling up: sys.motion duration-short3 on the
// emphasized-accelerate curve, as Material 3's exits go, unless "popupAnimationStyle" says
// otherwise (its reverse duration and curve, else its own).
constexpr int kExitMs = 150;

QEasingCurve exitCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.3, 0.0}, {0.8, 0.15}, {1.0, 1.0}); // easing-emphasized-accelerate
    return curve;
}

QVariantList insetsList(const EdgeInsets& e) { return {e.left, e.top, e.right, e.bottom}; }
} // namespace

PopupMenuButtonControl::~PopupMenuButtonControl()
{
    // Going, the menu leaves at once.
    m_leaveAnimated = false;
    m_reveal.stop();
    if (auto gone = std::exchange(m_gone, nullptr))
        gone();
    if (m_layer && m_menuHandle) {
        const int handle = std::exchange(m_menuHandle, 0);
        m_layer->close(handle);
    }
    delete m_menu.data();
}

ButtonKindLook PopupMenuButtonControl::kindLook(const ControlViewModel& viewModel) const
{
    const Control& c = *viewModel.control;
    ButtonKindLook k;
    k.foreground = parseColor(&theme(), c, "iconColor").value_or(roleColor(ColorRole::onSurfaceVariant));
    k.background = Color::fromArgb(0);
    k.padding = parseEdgeInsets(c, "padding").value_or(kPadding);
    k.shape = OutlinedBorderShape{OutlinedBorderShape::Kind::circle, {}};
    return k;
}

std::optional<MaterialButtonControl::Failure> PopupMenuButtonControl::showFace(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    QQuickItem* skin = skinItem();
    face()->setMinimumSize(kStateLayerSize, kStateLayerSize);
    face()->setIconSize(c.attrDouble("iconSize", kIconSize));
    m_items.clear();
    ControlPtr content;
    for (const auto& child : viewModel.children) {
        if (!child->isVisible())
            continue;
        if (!content && child->name == "content")
            content = child;
        else
            m_items.push_back(child);
    }
    // Each item's own content control (a grandchild), built beside the face's content.
    const AppState& state = context().store().state();
    std::vector<ControlPtr> itemContents;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        std::vector<ControlPtr> own;
        for (const auto& childId : m_items[i]->childIds)
            if (ControlPtr child = state.get(childId))
                own.push_back(child);
        if (ControlPtr itemContent = visibleChildNamed(own, "content")) {
            itemContents.push_back(itemContent);
            owners.push_back(i);
        }
    }
    if (!m_stash) {
        m_stash = new QQuickItem(skin);
        m_stash->setVisible(false);
    }
    // The entries the menu shows now let go of the items before they are reconciled.
    for (const auto& item : m_itemContents)
        if (item)
            item->setParentItem(m_stash);
    const std::vector<ControlElement*> built = setContent(content, itemContents);
    // Each entry's content in a box of its own, which gives it its natural size wherever the
    // menu puts it.
    std::vector<QPointer<QQuickItem>> boxes(m_items.size());
    for (std::size_t k = 0; k < built.size(); ++k) {
        QPointer<QQuickItem>& kept = m_itemContents.size() > owners[k] ? m_itemContents[owners[k]] : boxes[owners[k]];
        auto* box = qobject_cast<BoxLayoutItem*>(kept.data());
        if (!box)
            box = new BoxLayoutItem(m_stash);
        built[k]->item()->setParentItem(box);
        box->setChild(built[k]->item());
        boxes[owners[k]] = box;
    }
    for (const auto& old : m_itemContents)
        if (old && std::find(boxes.begin(), boxes.end(), old) == boxes.end())
            delete old.data();
    m_itemContents = std::move(boxes);
    if (content)
        setLabel("", std::nullopt);
    else
        setLabel("", iconAttribute(c, "icon").value_or(glyphOf(kDefaultIcon).value_or(GlyphText{})));
    if (m_menuHandle)
        fillMenu(); // the items changed while the menu is open
    return std::nullopt;
}

void PopupMenuButtonControl::pressed() { openMenu(); }

void PopupMenuButtonControl::openMenu()
{
    if (m_menuHandle || !skin())
        return;
    m_layer = OverlayLayer::of(*this);
    if (!m_layer)
        return;
    // Opened again while it leaves: the overlay takes the menu out of its old frame.
    m_reveal.stop();
    m_gone = nullptr;
    if (!m_menu) {
        m_menu = context().createStyleItem(QStringLiteral("PopupMenu"), nullptr);
        if (!m_menu)
            return;
        SignalRelay::connect(m_menu, "chosen()", [this] { chosen(); });
    }
    fillMenu();
    const Control& c = *control();
    const Theme& t = theme();
    const double elevation = c.attrDouble("elevation", kMenuElevation);
    const Color fill = parseColor(&t, c, "bgcolor").value_or(themeRole(*this, ColorRole::surfaceContainer));
    setSkinProperty(m_menu, "fillColor", toQColor(tintedSurface(fill, parseColor(&t, c, "surfaceTintColor"), elevation)));
    setSkinProperty(m_menu, "shadowColor", toQColor(parseColor(&t, c, "shadowColor").value_or(themeRole(*this, ColorRole::shadow))));
    setSkinProperty(m_menu, "elevation", elevation);
    const auto shape = parseOutlinedBorder(c, "shape");
    setSkinProperty(m_menu, "shapeRadius", shape ? radiusOf(*shape) : (t.useMaterial3 ? kMenuRadius : 4.0));
    const EdgeInsets padding = parseEdgeInsets(c, "menuPadding").value_or(kMenuPadding);
    setSkinProperty(m_menu, "paddingLeft", padding.left);
    setSkinProperty(m_menu, "paddingTop", padding.top);
    setSkinProperty(m_menu, "paddingRight", padding.right);
    setSkinProperty(m_menu, "paddingBottom", padding.bottom);
    const BoxConstraints size = parseBoxConstraints(c, "sizeConstraints").value_or(BoxConstraints{kMenuMinWidth, kMenuMaxWidth});
    setSkinProperty(m_menu, "minWidth", size.minWidth);
    setSkinProperty(m_menu, "maxWidth", size.maxWidth);
    setSkinProperty(m_menu, "minHeight", size.minHeight);
    setSkinProperty(m_menu, "maxHeight", size.maxHeight);
    setSkinProperty(m_menu, "currentIndex", -1);
    setSkinProperty(m_menu, "chosenIndex", -1);
    OverlayLayer::Popup popup;
    popup.content = m_menu;
    QQuickItem* face = skinItem();
    popup.anchor = face->mapRectToScene(QRectF(0, 0, face->width(), face->height()));
    // Over the button by default, as Material menus open; "under" puts it below.
    popup.placement.overlap = c.attrString("menuPosition", "over") != "under";
    popup.closed = [this](OverlayLayer::CloseReason reason, QQuickItem*) {
        m_menuHandle = 0;
        if (reason != OverlayLayer::CloseReason::chosen && reason != OverlayLayer::CloseReason::closedByOwner)
            sendEvent("cancel");
    };
    const auto animation = parseAnimationStyle(c, "popupAnimationStyle");
    const auto exitDuration = animation ? (animation->reverseDuration ? animation->reverseDuration : animation->duration)
                                        : std::nullopt;
    const int exitMs = exitDuration ? int(exitDuration->count() / 1000) : kExitMs;
    if (exitMs > 0) {
        const QEasingCurve curve = animation && (animation->reverseCurve || animation->curve)
                                       ? toEasingCurve(*(animation->reverseCurve ? animation->reverseCurve : animation->curve))
                                       : exitCurve();
        popup.leave = [this, exitMs, curve](QQuickItem*, std::function<void()> gone) { leave(exitMs, curve, std::move(gone)); };
    }
    m_menuHandle = m_layer->open(std::move(popup));
    // "popupAnimationStyle": the menu unrolls over the style's duration with its curve; without
    // one (or with a zero duration) it shows at once.
    const int ms = animation && animation->duration ? int(animation->duration->count() / 1000) : 0;
    if (ms > 0) {
        wireReveal();
        m_reveal.setStartValue(0.0);
        m_reveal.setEndValue(1.0);
        m_reveal.setDuration(ms);
        m_reveal.setEasingCurve(toEasingCurve(animation->curve.value_or(Curve::linear)));
        setSkinProperty(m_menu, "reveal", 0.0);
        m_reveal.start();
    } else {
        setSkinProperty(m_menu, "reveal", 1.0);
    }
    sendEvent("open");
}

void PopupMenuButtonControl::wireReveal()
{
    if (m_revealWired)
        return;
    m_revealWired = true;
    QObject::connect(&m_reveal, &QVariantAnimation::valueChanged, m_menu,
                     [this](const QVariant& v) { setSkinProperty(m_menu, "reveal", v.toDouble()); });
    // The end of a leave (not of an opening, nor of one stopped by a new opening).
    QObject::connect(&m_reveal, &QVariantAnimation::finished, m_menu, [this] {
        if (auto gone = std::exchange(m_gone, nullptr))
            gone();
    });
}

void PopupMenuButtonControl::leave(int ms, const QEasingCurve& curve, std::function<void()> gone)
{
    if (!m_menu || !m_leaveAnimated) {
        gone();
        return;
    }
    wireReveal();
    // From wherever an opening got to.
    const double from = m_menu->property("reveal").toDouble();
    m_reveal.stop();
    m_gone = std::move(gone);
    m_reveal.setStartValue(from);
    m_reveal.setEndValue(0.0);
    m_reveal.setDuration(std::max(1, int(ms * from)));
    m_reveal.setEasingCurve(curve);
    m_reveal.start();
}

void PopupMenuButtonControl::fillMenu()
{
    QVariantList entries;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const ControlPtr& item = m_items[i];
        const std::string text = item->attrString("text", "");
        const auto icon = iconAttribute(*item, "icon");
        QVariantMap e;
        e["text"] = QString::fromStdString(text);
        e["iconText"] = icon && !text.empty() ? icon->text : QString();
        e["iconFamily"] = icon ? icon->family : QString();
        const auto checked = item->attrBool("checked");
        e["checkable"] = checked.has_value();
        e["checked"] = checked.value_or(false);
        // An item with no text is a divider (an icon alone does not make an entry).
        e["divider"] = text.empty();
        e["enabled"] = !item->isDisabled() && !isDisabled();
        e["height"] = item->attrDouble("height", kItemHeight);
        e["padding"] = insetsList(parseEdgeInsets(*item, "padding").value_or(kItemPadding));
        e["cursor"] = int(toCursorShape(parseMouseCursor(attributeText(*item, "mouseCursor")).value_or(MouseCursor::click)));
        QQuickItem* own = m_itemContents.size() > i ? m_itemContents[i].data() : nullptr;
        e["content"] = QVariant::fromValue(own);
        // An entry with its own content is no divider.
        if (own)
            e["divider"] = false;
        entries.push_back(e);
    }
    setSkinProperty(m_menu, "items", entries);
    // Entries kept from before (the same list) hold their content again.
    if (!QMetaObject::invokeMethod(m_menu, "placeContents"))
        qWarning("Skin PopupMenu has no method placeContents");
    // Laid out while hidden, the contents lay themselves out again where they now show.
    std::function<void(QQuickItem*)> relayout = [&](QQuickItem* item) {
        item->polish();
        for (QQuickItem* child : item->childItems())
            relayout(child);
    };
    for (const auto& box : m_itemContents)
        if (box)
            relayout(box);
}

void PopupMenuButtonControl::chosen()
{
    const int index = m_menu->property("chosenIndex").toInt();
    if (index < 0 || index >= int(m_items.size()))
        return;
    const ControlPtr item = m_items[std::size_t(index)];
    if (m_layer && m_menuHandle)
        m_layer->close(m_menuHandle, OverlayLayer::CloseReason::chosen);
    if (const auto checked = item->attrBool("checked"))
        backend().triggerControlEvent(item->id, "click", *checked ? "false" : "true");
    else
        backend().triggerControlEvent(item->id, "click", std::nullopt);
    sendEvent("select", item->id);
}

} // namespace kelvane::ui
