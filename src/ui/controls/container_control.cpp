#include "controls/container_control.h"

#include "controls/qt_values.h"
#include "decode/borders.h"
#include "decode/colors.h"
#include "decode/geometry.h"
#include "layout/pointer_box.h"
#include "util/text.h"

#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvane::ui {

ControlPtr firstVisibleChild(const std::vector<ControlPtr>& children)
{
    for (const auto& child : children)
        if (child->isVisible())
            return child;
    return nullptr;
}

QQuickItem* ContainerControl::createItems(QQuickItem* parentItem)
{
    m_box = new PointerBoxItem(parentItem);
    m_surface = context().createStyleItem(QStringLiteral("ContainerSurface"), m_box);
    if (m_surface) {
        // The fill spans the box inside its margin, behind the child.
        m_surface->setZ(-1);
        QObject::connect(m_box, &QQuickItem::widthChanged, m_surface, [this] { layoutSurface(); });
        QObject::connect(m_box, &QQuickItem::heightChanged, m_surface, [this] { layoutSurface(); });
    }
    return m_box;
}

void ContainerControl::layoutSurface()
{
    if (!m_surface)
        return;
    const double w = std::max(0.0, m_box->width() - m_marginLeft - m_marginRight);
    const double h = std::max(0.0, m_box->height() - m_marginTop - m_marginBottom);
    m_surface->setPosition({m_marginLeft, m_marginTop});
    m_surface->setSize({w, h});
    if (m_circle)
        m_surface->setProperty("radius", std::min(w, h) / 2);
}

void ContainerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    const EdgeInsets margin = parseEdgeInsets(c, "margin").value_or(EdgeInsets{});
    const EdgeInsets padding = parseEdgeInsets(c, "padding").value_or(EdgeInsets{});
    m_marginLeft = margin.left;
    m_marginTop = margin.top;
    m_marginRight = margin.right;
    m_marginBottom = margin.bottom;
    // The margin lies outside the decoration, so the box's inner spacing is margin plus padding.
    m_box->setPadding({margin.left + padding.left, margin.top + padding.top, margin.right + padding.right,
                       margin.bottom + padding.bottom});
    if (auto alignment = parseAlignment(c, "alignment"))
        m_box->setAlignment(BoxLayoutItem::Align{alignment->x, alignment->y});
    else
        m_box->setAlignment(std::nullopt);
    auto withMargin = [](std::optional<double> size, double a, double b) {
        return size ? std::optional<double>(*size + a + b) : std::nullopt;
    };
    m_box->setFixedSize(withMargin(c.attrDouble("width"), margin.left, margin.right),
                        withMargin(c.attrDouble("height"), margin.top, margin.bottom));

    applyDecoration(c);
    applyPointer(c);

    auto content = firstVisibleChild(viewModel.children);
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_box);
    m_box->setChild(children.empty() ? nullptr : children.front()->item());
}

void ContainerControl::applyDecoration(const Control& c)
{
    if (!m_surface)
        return;
    const Theme& t = theme();
    m_surface->setProperty("color", toQColor(parseColor(&t, c.attrString("bgcolor", ""), Color::fromArgb(0))));
    m_circle = text::toLower(c.attrString("shape", "")) == "circle";
    // A circle has no corner radius of its own; Qt's rectangle draws one radius for all corners.
    double radius = 0;
    if (!m_circle)
        if (auto r = parseBorderRadius(c, "borderRadius"))
            radius = r->topLeft.x;
    m_surface->setProperty("radius", radius);
    // A side without a colour takes the theme's primary colour. The style draws one uniform
    // stroke: the first side given sets it.
    const auto border = parseBorder(&t, c, t.color(ColorRole::primary));
    std::optional<BorderSide> side;
    if (border)
        for (const auto& s : {border->top, border->right, border->bottom, border->left})
            if (s && !side)
                side = s;
    m_surface->setProperty("borderWidth", side ? side->width : 0.0);
    m_surface->setProperty("borderColor", side ? toQColor(side->color) : QColor(Qt::transparent));
    // Clip the content when corners are rounded (the anti-aliased clip), unless told otherwise.
    const std::string clip = text::toLower(c.attrString("clipBehavior", ""));
    m_box->setClip(clip.empty() ? radius > 0 || m_circle : clip != "none");
    layoutSurface();
}

void ContainerControl::applyPointer(const Control& c)
{
    const bool onClick = c.attrBool("onclick", false);
    const bool onTapDown = c.attrBool("onTapDown", false);
    const bool onLongPress = c.attrBool("onLongPress", false);
    const bool onHover = c.attrBool("onHover", false);
    const bool hasUrl = !c.attrString("url", "").empty();
    PointerBoxItem::Handlers handlers;
    if (!isDisabled() && !c.attrBool("ignoreInteractions", false)) {
        if (onClick || hasUrl)
            handlers.tap = [this] { click(); };
        if (onTapDown)
            handlers.down = [this](QPointF local, QPointF global) {
                nlohmann::json data = {{"lx", local.x()}, {"ly", local.y()}, {"gx", global.x()}, {"gy", global.y()}};
                sendEvent("tap_down", data.dump());
            };
        if (onLongPress)
            handlers.longPress = [this] { sendEvent("long_press"); };
        if (onHover)
            handlers.hover = [this](bool entered) { sendEvent("hover", entered ? "true" : "false"); };
    }
    m_box->setHandlers(std::move(handlers));
    // The hand cursor marks what a tap acts on; otherwise the cursor below shows through.
    if (!isDisabled() && (onClick || onTapDown || hasUrl))
        m_box->setCursor(Qt::PointingHandCursor);
    else
        m_box->unsetCursor();
}

void ContainerControl::click()
{
    if (!control())
        return;
    // The address opens first, without waiting for the launcher; then the click goes out.
    if (const std::string url = control()->attrString("url", ""); !url.empty())
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    if (control()->attrBool("onclick", false))
        sendEvent("click");
}

} // namespace kelvane::ui
