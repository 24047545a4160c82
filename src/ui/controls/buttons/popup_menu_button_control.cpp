#include "ui/controls/buttons/popup_menu_button_control.h"

#include "core/decode/colors.h"
#include "core/decode/geometry.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/icon_glyph.h"

namespace kelvane::ui {
namespace {
constexpr double kStateLayerSize = 40; // the face is an icon button
constexpr double kIconSize = 24;
constexpr EdgeInsets kPadding{8, 8, 8, 8};
constexpr double kItemHeight = 48;     // menu list items
constexpr double kMenuRadius = 10;     // the menu's shape under Material 3 here
constexpr double kMenuElevation = 3;   // level 2
constexpr const char* kDefaultIcon = "more_vert";
} // namespace

PopupMenuButtonControl::~PopupMenuButtonControl()
{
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
    setSkinProperty(skin, "minWidth", kStateLayerSize);
    setSkinProperty(skin, "minHeight", kStateLayerSize);
    setSkinProperty(skin, "iconSize", c.attrDouble("iconSize", kIconSize));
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
    if (content) {
        setLabel("", std::nullopt);
        setContent(content);
    } else {
        setContent(nullptr);
        setLabel("", iconAttribute(c, "icon").value_or(glyphOf(kDefaultIcon).value_or(GlyphText{})));
    }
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
    if (!m_menu) {
        m_menu = context().createStyleItem(QStringLiteral("PopupMenu"), nullptr);
        if (!m_menu)
            return;
        SignalRelay::connect(m_menu, "chosen()", [this] { chosen(); });
    }
    fillMenu();
    const Control& c = *control();
    const Theme& t = theme();
    setSkinProperty(m_menu, "fillColor",
                    toQColor(parseColor(&t, c, "bgcolor").value_or(themeRole(*this, ColorRole::surfaceContainer))));
    setSkinProperty(m_menu, "elevation", c.attrDouble("elevation", kMenuElevation));
    setSkinProperty(m_menu, "shapeRadius", theme().useMaterial3 ? kMenuRadius : 4.0);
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
    m_menuHandle = m_layer->open(std::move(popup));
    sendEvent("open");
}

void PopupMenuButtonControl::fillMenu()
{
    QVariantList entries;
    for (const auto& item : m_items) {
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
        entries.push_back(e);
    }
    setSkinProperty(m_menu, "items", entries);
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
