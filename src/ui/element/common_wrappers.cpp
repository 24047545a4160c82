/*
 * Applies a control's shared attributes to its element's Qt Quick item and turns size, edges,
 * aspect ratio and expansion into LayoutHints for the parent's layout. While apply runs,
 * m_applying is set, so each step only fills m_hints; the hints are published once at the end
 * through ControlElement::setLayoutHints. Opacity, rotation, scale and offset are driven through
 * ImplicitAnimator on the item or an ElementTransform. Size and edges are written straight to
 * m_size and m_edges, or, once animated, through AnimatedHints, whose property setters call back
 * setSize and setEdges. Errors thrown while decoding a tooltip, badge, transform or animation are
 * logged, and that value is treated as absent.
 */
#include "ui/element/common_wrappers.h"

#include "core/decode/animation.h"
#include "core/decode/geometry.h"
#include "core/style/tooltip_badge.h"
#include "core/util/log.h"
#include "ui/element/control_element.h"
#include "ui/element/element_transform.h"
#include "ui/element/layout_direction.h"
#include "ui/element/skin_property.h"
#include "ui/element/tooltip_item.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/qt_values.h"

#include <QQuickItem>

#include <cmath>
#include <numbers>

namespace kelvane::ui {
namespace {

// Decoded rotation angles are multiplied by this before reaching the transform's "rotation"
// property, so an angle of pi / 2 is set as 90.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// It fills the slots of the animated QRectF or QSizeF for sides the control omits; setEdges and
// setSize never publish those slots, because the matching m_has flag is false.
constexpr double kAbsent = -1; // an edge or size that the animated value does not carry
constexpr double kBadgeLayer = 1000; // badges paint over the control's own content
constexpr double kBadgeFontSize = 11;    // the label-small size
constexpr double kBadgeSmallSize = 6;    // the dot without a label
constexpr double kBadgeLargeSize = 16;   // the pill with a label
constexpr double kBadgePadding = 4;      // left and right of the label
constexpr QPointF kBadgeOffset{4, -4};   // from the host's corner, outwards

// The parents whose layout shares free space among expanded children.
bool isFlexParent(const ControlElement* parent)
{
    // A parent element without a control record is not treated as a flex parent, so no expansion
    // hints are set under it.
    if (!parent || !parent->control())
        return false;
    const std::string& type = parent->type();
    return type == "view" || type == "column" || type == "row";
}

} // namespace

// These four forward the two Qt properties to the owning CommonWrappers. The animator writing
// "edges" or "size" therefore lands in setEdges or setSize, which publish hints on every animation
// step.
QRectF AnimatedHints::edges() const { return m_wrappers.edges(); }
void AnimatedHints::setEdges(const QRectF& edges) { m_wrappers.setEdges(edges); }
QSizeF AnimatedHints::size() const { return m_wrappers.size(); }
void AnimatedHints::setSize(const QSizeF& size) { m_wrappers.setSize(size); }

CommonWrappers::CommonWrappers(ControlElement& element) : m_element(element) {}

CommonWrappers::~CommonWrappers()
{
    // The width watch's lambda captures this; disconnecting it here keeps a later widthChanged on
    // the item from reaching a destroyed object.
    QObject::disconnect(m_aspectWatch);
    m_animatedHints.reset(); // its animations stop with it
}

void CommonWrappers::moveHint(const char* property, const QVariant& value,
                              const std::optional<ImplicitAnimation>& animation, bool jump, std::function<void()> onEnd)
{
    // The direct path is used only while no AnimatedHints exists. Once one has been made, every
    // later change, animated or not, goes through the animator with it as the target.
    if (!animation && !m_animatedHints) {
        m_animator.forget(property);
        // The variant's type selects the target: "edges" passes a QRectF, "size" a QSizeF.
        if (value.userType() == QMetaType::QRectF)
            setEdges(value.toRectF());
        else
            setSize(value.toSizeF());
        return;
    }
    if (!m_animatedHints)
        m_animatedHints = std::make_unique<AnimatedHints>(*this);
    // When `jump` is set, no animation is passed; both callers in this file pass false.
    m_animator.set(m_animatedHints.get(), property, value, jump ? std::nullopt : animation, std::move(onEnd));
}

std::optional<ImplicitAnimation> CommonWrappers::animation(const Control& control, std::string_view attribute) const
{
    // An exception from decoding the animation attribute is logged with the element's id and read
    // as no animation, so a bad value leaves the step unanimated instead of aborting apply.
    try {
        return parseAnimation(control, attribute);
    } catch (const std::exception& e) {
        log::error("Control " + m_element.id() + ": " + e.what());
        return std::nullopt;
    }
}

std::function<void()> CommonWrappers::endEvent(const char* data)
{
    // The callback checks onAnimationEnd only when the animation finishes, so clearing the flag
    // after an animation has started suppresses the event.
    return [this, data] {
        if (m_element.control() && m_element.control()->attrBool("onAnimationEnd", false))
            m_element.sendEvent("animation_end", data);
    };
}

void CommonWrappers::apply(const Control& c, WrapperChain chain)
{
    QQuickItem* item = m_element.item();
    if (!item)
        return;
    const bool constrained = chain == WrapperChain::constrained;
    // m_hints is rebuilt from nothing on each apply, so a hint whose attribute was removed
    // disappears. m_applying holds back the publishing that setSize and setEdges would otherwise
    // do partway through.
    m_applying = true;
    m_hints = {};
    // 1. Opacity (most controls never set it: nothing to track for them).
    const auto animateOpacity = animation(c, "animateOpacity");
    // The third condition makes a removed opacity return to 1.0 through the animator instead of
    // staying at its last value.
    if (c.attr("opacity") || animateOpacity || m_animator.tracks("opacity"))
        m_animator.set(item, "opacity", c.attrDouble("opacity", 1.0), animateOpacity, endEvent("opacity"));
    // 2. Tooltip. 3. Text direction.
    applyTooltip(c);
    applyDirection(c);
    // The order matters. Aspect ratio runs after size, so it can derive the missing side from the
    // width or height hint just set, and expansion runs last on the same m_hints.
    if (constrained) {
        // 4. Size (containers and images size themselves).
        if (m_element.appliesSizeAttributes())
            applySize(c);
        // 5–7. Rotation, scale, offset.
        applyTransform(c);
        // 8. Aspect ratio.
        applyAspectRatio(c);
        // 9. Absolute position.
        applyPosition(c);
        // 10. Badge.
        applyBadge(c);
    }
    // 11. Expansion.
    applyExpansion(c);
    m_applying = false;
    // Publishes once for the whole chain; setLayoutHints ignores hints equal to the previous ones.
    publishHints();
}

void CommonWrappers::applyTooltip(const Control& c)
{
    std::optional<Tooltip> tooltip;
    try {
        tooltip = parseTooltip(c, &m_element.theme());
    } catch (const std::exception& e) {
        log::error("Control " + m_element.id() + " tooltip: " + e.what());
    }
    // After a parse error the tooltip is passed as nullopt, the same as when there is no tooltip
    // attribute.
    showTooltip(m_element.context(), m_element.theme(), m_element.item(), m_tooltip, tooltip);
}

void CommonWrappers::applyDirection(const Control& c)
{
    const bool rightToLeft = c.attrBool("rtl", false);
    // Only a change does work; since m_rightToLeft starts false, a control that never sets "rtl"
    // costs nothing here.
    if (rightToLeft == m_rightToLeft)
        return;
    m_rightToLeft = rightToLeft;
    QQuickItem* item = m_element.item();
    setRightToLeft(item, rightToLeft);
    // Layouts below place their children by the direction: they lay out again.
    std::function<void(QQuickItem*)> polishAll = [&](QQuickItem* i) {
        i->polish();
        for (QQuickItem* child : i->childItems())
            polishAll(child);
    };
    polishAll(item);
}

void CommonWrappers::applySize(const Control& c)
{
    const auto width = c.attrDouble("width");
    const auto height = c.attrDouble("height");
    const auto animated = animation(c, "animateSize");
    // Only a side present before and after moves; one that appears starts at its value.
    const QSizeF target(width.value_or(kAbsent), height.value_or(kAbsent));
    if (width && !m_hasWidth)
        m_size.setWidth(target.width());
    if (height && !m_hasHeight)
        m_size.setHeight(target.height());
    // The flags are updated before moveHint, because a direct move calls setSize, which publishes
    // only the sides these flags mark.
    m_hasWidth = width.has_value();
    m_hasHeight = height.has_value();
    moveHint("size", target, animated, false, {});
    // Read from m_size rather than the target, so while an animation runs the hint shows the
    // current animated size.
    if (m_hasWidth)
        m_hints.width = m_size.width();
    if (m_hasHeight)
        m_hints.height = m_size.height();
}

void CommonWrappers::setSize(const QSizeF& size)
{
    m_size = size;
    if (m_hasWidth)
        m_hints.width = size.width();
    if (m_hasHeight)
        m_hints.height = size.height();
    // Reached on each animation step through AnimatedHints. Outside apply it publishes at once;
    // inside apply, m_applying defers it.
    publishHints();
}

void CommonWrappers::applyTransform(const Control& c)
{
    std::optional<RotationDetails> rotate;
    std::optional<ScaleDetails> scale;
    std::optional<Offset> offset;
    // One try covers all three parses. An error in parseRotate leaves scale and offset unparsed
    // too, so all three are treated as absent.
    try {
        rotate = parseRotate(c);
        scale = parseScale(c);
        offset = parseOffset(c, "offset");
    } catch (const std::exception& e) {
        log::error("Control " + m_element.id() + ": " + e.what());
    }
    const auto animateRotation = animation(c, "animateRotation");
    const auto animateScale = animation(c, "animateScale");
    const auto animateOffset = animation(c, "animateOffset");
    if (!m_transform) {
        // Most controls never turn, scale or move: no transform until one of them is asked for.
        if (!rotate && !scale && !offset && !animateRotation && !animateScale)
            return;
        // Created once and kept. Later applies reuse it even when every attribute is gone, setting
        // rotation to 0 and scale to 1.
        m_transform = new ElementTransform(m_element.item());
    }
    ElementTransform* t = m_transform;

    // Rotation about its alignment (the centre by default).
    const Alignment rotationAlignment = rotate ? rotate->alignment : Alignment::center();
    t->setRotationOrigin({rotationAlignment.x, rotationAlignment.y});
    m_animator.set(t, "rotation", rotate ? rotate->angle * kDegreesPerRadian : 0.0, animateRotation,
                   endEvent("rotation"));

    // Scale: the uniform factor, else the per-axis ones; animated, only the uniform factor moves.
    const Alignment scaleAlignment = scale ? scale->alignment : Alignment::center();
    t->setScaleOrigin({scaleAlignment.x, scaleAlignment.y});
    // For example, a scale of {scaleX: 2} with animateScale gives 1.0 on both axes: the axes are
    // forced to 1 and the missing uniform factor animates to 1.
    if (animateScale) {
        t->setScaleX(1);
        t->setScaleY(1);
        m_animator.set(t, "scale", scale && scale->scale ? *scale->scale : 1.0, animateScale, endEvent("scale"));
    } else {
        // Sets the uniform factor to 1 with no animation, leaving the size to scaleX and scaleY.
        m_animator.set(t, "scale", 1.0, std::nullopt);
        // The uniform factor wins over both axes. For example, scale 1.5 with scaleY 3 gives 1.5 ×
        // 1.5, while scaleX 2 alone gives 2 × 1.
        t->setScaleX(scale ? scale->scale.value_or(scale->scaleX.value_or(1.0)) : 1.0);
        t->setScaleY(scale ? scale->scale.value_or(scale->scaleY.value_or(1.0)) : 1.0);
    }

    // Offset: without "offset" the element stays where it is, animation or not.
    if (!offset) {
        m_animator.forget("offset");
        t->setOffset({});
        return;
    }
    m_animator.set(t, "offset", QPointF(offset->x, offset->y), animateOffset, endEvent("offset"));
}

void CommonWrappers::applyAspectRatio(const Control& c)
{
    const auto ratio = c.attrDouble("aspectRatio");
    // Zero, negative, NaN and infinite ratios count as no ratio, which keeps the divisions below
    // finite.
    m_aspectRatio = ratio && *ratio > 0 && std::isfinite(*ratio) ? ratio : std::nullopt;
    // The previous width watch is dropped on every apply and reconnected below only when neither
    // side is fixed.
    QObject::disconnect(m_aspectWatch);
    if (!m_aspectRatio)
        return;
    // A fixed side gives the other; otherwise the height follows the width the parent gives.
    if (m_hints.width && !m_hints.height) {
        // For example, width 200 with ratio 2 gives a height hint of 100.
        m_hints.height = *m_hints.width / *m_aspectRatio;
        return;
    }
    if (m_hints.height && !m_hints.width) {
        // For example, height 50 with ratio 1.5 gives a width hint of 75.
        m_hints.width = *m_hints.height * *m_aspectRatio;
        return;
    }
    if (m_hints.width && m_hints.height)
        return;
    QQuickItem* item = m_element.item();
    // Neither side is fixed, so the height follows the item's current width. A width of 0 leaves
    // the height unset until the watch sees a positive width.
    if (item->width() > 0)
        m_hints.height = item->width() / *m_aspectRatio;
    // The watch fires outside apply, so it publishes itself; it returns early if the ratio was
    // cleared or the item is gone.
    m_aspectWatch = QObject::connect(item, &QQuickItem::widthChanged, item, [this] {
        QQuickItem* item = m_element.item();
        if (!m_aspectRatio || !item || item->width() <= 0)
            return;
        m_hints.height = item->width() / *m_aspectRatio;
        publishHints();
    });
}

void CommonWrappers::applyPosition(const Control& c)
{
    auto left = c.attrDouble("left"), top = c.attrDouble("top"), right = c.attrDouble("right"),
         bottom = c.attrDouble("bottom");
    const auto animated = animation(c, "animatePosition");
    // m_hints was reset at the start of apply, so returning here leaves no edge hints. Clearing
    // the flags makes edges given later count as newly appearing.
    if (!left && !top && !right && !bottom) {
        if (!animated) {
            m_animator.forget("edges");
            m_hasLeft = m_hasTop = m_hasRight = m_hasBottom = false;
            return;
        }
        // Animated without edges: at the top left corner.
        left = 0;
        top = 0;
    }
    // The factory has shown the error box for edges outside a stack or page; animated, anywhere.
    // Only an edge given before and after moves; one that appears starts at its value.
    if (left && !m_hasLeft)
        m_edges.moveLeft(*left);
    if (top && !m_hasTop)
        m_edges.moveTop(*top);
    // Right and bottom live in the rect's width and height slots, so setWidth stores the right
    // edge, not a width.
    if (right && !m_hasRight)
        m_edges.setWidth(*right);
    if (bottom && !m_hasBottom)
        m_edges.setHeight(*bottom);
    // As in applySize, the flags are set before moveHint because setEdges publishes only flagged
    // edges.
    m_hasLeft = left.has_value();
    m_hasTop = top.has_value();
    m_hasRight = right.has_value();
    m_hasBottom = bottom.has_value();
    moveHint("edges",
             QRectF(left.value_or(kAbsent), top.value_or(kAbsent), right.value_or(kAbsent), bottom.value_or(kAbsent)),
             animated, false, endEvent("position"));
    // Refreshes the hints from m_edges after the move; during an animation, m_edges still holds
    // the current animated edges.
    setEdges(m_edges);
}

void CommonWrappers::setEdges(const QRectF& edges)
{
    m_edges = edges;
    // Each edge is published only when it is flagged, so kAbsent values in unflagged slots never
    // reach the layout.
    m_hints.left = m_hasLeft ? std::optional(edges.x()) : std::nullopt;
    m_hints.top = m_hasTop ? std::optional(edges.y()) : std::nullopt;
    m_hints.right = m_hasRight ? std::optional(edges.width()) : std::nullopt;
    m_hints.bottom = m_hasBottom ? std::optional(edges.height()) : std::nullopt;
    publishHints();
}

void CommonWrappers::applyBadge(const Control& c)
{
    std::optional<Badge> badge;
    try {
        badge = parseBadge(c, &m_element.theme());
    } catch (const std::exception& e) {
        log::error("Control " + m_element.id() + " badge: " + e.what());
    }
    // A badge without a visible label, or one that failed to parse, removes the item; deleting a
    // null pointer does nothing.
    if (!badge || !badge->labelVisible) {
        delete m_badge.data();
        return;
    }
    if (!m_badge)
        m_badge = m_element.context().createStyleItem(QStringLiteral("Badge"), m_element.item());
    // If the context returns no item, the control goes without a badge and the properties below
    // are skipped.
    if (!m_badge)
        return;
    const Theme& theme = m_element.theme();
    QQuickItem* b = m_badge;
    b->setZ(kBadgeLayer);
    setSkinProperty(b, "label", QString::fromStdString(badge->label.value_or("")));
    setSkinProperty(b, "hasLabel", badge->label.has_value());
    setSkinProperty(b, "backgroundColor",
                   toQColor(badge->backgroundColor.value_or(theme.color(ColorRole::error).value_or(Color::fromArgb(0xFFB3261Eu)))));
    // Text colour precedence: the badge's textColor, then its text style's colour, then the
    // theme's onError role, then a fixed fallback.
    const auto textColor = badge->textColor ? badge->textColor
                                            : badge->textStyle && badge->textStyle->color ? badge->textStyle->color
                                                                                          : theme.color(ColorRole::onError);
    setSkinProperty(b, "textColor", toQColor(textColor.value_or(Color::fromArgb(0xFFFFFFFFu))));
    setSkinProperty(b, "fontSize", badge->textStyle && badge->textStyle->fontSize ? *badge->textStyle->fontSize : kBadgeFontSize);
    setSkinProperty(b, "smallSize", badge->smallSize.value_or(kBadgeSmallSize));
    setSkinProperty(b, "largeSize", badge->largeSize.value_or(kBadgeLargeSize));
    // A given padding sets only the left and right sides from its own left and right.
    setSkinProperty(b, "paddingLeft", badge->padding ? badge->padding->left : kBadgePadding);
    setSkinProperty(b, "paddingRight", badge->padding ? badge->padding->right : kBadgePadding);
    const Alignment alignment = badge->alignment.value_or(Alignment{1, -1});
    setSkinProperty(b, "alignX", alignment.x);
    setSkinProperty(b, "alignY", alignment.y);
    const QPointF offset = badge->offset ? QPointF(badge->offset->x, badge->offset->y) : kBadgeOffset;
    setSkinProperty(b, "offsetX", offset.x());
    setSkinProperty(b, "offsetY", offset.y());
}

void CommonWrappers::applyExpansion(const Control& c)
{
    // Outside view, column and row, "expand" is ignored; because apply reset m_hints, no expansion
    // hint remains there.
    if (!isFlexParent(m_element.parentElement()))
        return;
    // An "expand" of 0 is still engaged and becomes a hint of 0; an absent one keeps the
    // LayoutHints default.
    if (auto expand = c.attrInt("expand"))
        m_hints.expand = int(*expand);
    m_hints.expandLoose = c.attrBool("expandLoose", false);
}

void CommonWrappers::publishHints()
{
    // Inside apply the steps only fill m_hints; apply calls this once after clearing m_applying,
    // while animation steps and the width watch call it outside apply.
    if (m_applying)
        return;
    m_element.setLayoutHints(m_hints);
}

} // namespace kelvane::ui
