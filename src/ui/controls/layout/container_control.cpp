/*
 * Lays out a decorated box around one content child on a PointerBoxItem, adding layers only when
 * they are needed: a skin "Container" item for plain fills, a DecorationItem for anything richer,
 * a foreground DecorationItem, an ink item, an input shield and a clip frame around the content,
 * and LayerBlendEffects for rounded clipping and the colour filter. apply runs the decoration
 * first, then the box state (size, margin, padding, alignment, colour, radius), either at once or
 * animated by m_animation from m_shown towards m_target, then pointer handling, filters and
 * placing the content. layoutSurface puts every layer on the rectangle inside the margin whenever
 * the box resizes or the shown state changes. Layers, once created, are hidden rather than
 * deleted.
 */
#include "ui/controls/layout/container_control.h"

#include "core/decode/animation.h"
#include "core/decode/borders.h"
#include "core/decode/box.h"
#include "core/decode/colors.h"
#include "core/decode/enums.h"
#include "core/decode/geometry.h"
#include "core/decode/gradient.h"
#include "core/decode/image_decoders.h"
#include "core/decode/image_source.h"
#include "core/store/effects.h"
#include "core/util/log.h"
#include "core/util/text.h"
#include "ui/element/implicit_animator.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/accessible_node.h"
#include "ui/items/decoration_item.h"
#include "ui/items/ink_item.h"
#include "ui/items/input_shield.h"
#include "ui/items/layer_blend_effect.h"
#include "ui/items/picture_loader.h"
#include "ui/items/pointer_box.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"

#include <QCursor>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvane::ui {

namespace {
constexpr double kDefaultSplashAlpha = 0.12; // the ink's splash over the theme's onSurface
// Sent as the data of the animation_end event.
constexpr char kContainerEndData[] = "container";

// A backdrop blur needs the scene behind the box as a texture, which neither renderer gives an
// item without drawing the box into it as well; it is left out, and said once.
void noteBackdropBlurIsNotDrawn()
{
    // A static flag, so the message is logged once per process for all containers.
    static bool said = false;
    if (said)
        return;
    said = true;
    log::error("Container: \"blur\" (a backdrop blur) is not drawn; the box shows without it");
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }
// If either end is unset the value jumps to the target; e.g. a width going from unset to 100 shows
// 100 straight away.
std::optional<double> lerp(std::optional<double> a, std::optional<double> b, double t)
{
    if (!a || !b)
        return b;
    return lerp(*a, *b, t);
}
EdgeInsets lerp(const EdgeInsets& a, const EdgeInsets& b, double t)
{
    return {lerp(a.left, b.left, t), lerp(a.top, b.top, t), lerp(a.right, b.right, t), lerp(a.bottom, b.bottom, t)};
}

// Whether a plain rectangle can draw it: a fill, one uniform border and one circular radius.
bool isPlain(const BoxDecoration& d)
{
    // Anything beyond one fill, one uniform border and one circular radius needs the painted
    // DecorationItem.
    if (d.gradient || d.image || !d.shadows.empty() || d.blendMode)
        return false;
    if (d.borderRadius) {
        const auto& r = *d.borderRadius;
        const Radius first = r.topLeft;
        for (const Radius& c : {r.topRight, r.bottomLeft, r.bottomRight})
            if (!(c == first))
                return false;
        // Elliptical corners, with x and y differing, are not plain.
        if (first.x != first.y)
            return false;
    }
    if (d.border) {
        const auto& b = *d.border;
        // All four sides must be equal; all four absent also counts as equal.
        if (!(b.top == b.right && b.right == b.bottom && b.bottom == b.left))
            return false;
        if (b.top && b.top->strokeAlign != BorderSide::kStrokeAlignInside)
            return false;
    }
    return true;
}

// How far each side's stroke reaches inside the box: all of it when it lies inside the edge,
// half when centred on it, none when outside.
EdgeInsets borderInsets(const BoxDecoration& d)
{
    if (!d.border)
        return {};
    auto inset = [](const std::optional<BorderSide>& side) {
        // A strokeAlign of -1 gives the full width, 0 half and 1 none; e.g. a width of 4 at 0
        // reaches 2 into the box.
        return side ? side->width * (1 - (1 + side->strokeAlign) / 2) : 0.0;
    };
    return {inset(d.border->left), inset(d.border->top), inset(d.border->right), inset(d.border->bottom)};
}

PictureSource pictureSourceOf(const ImageSource& source)
{
    PictureSource p;
    // File and network sources are told apart by a ".svg" ending in any case; bytes in memory are
    // checked for an SVG marker instead.
    const bool svgName = text::toLower(source.location).ends_with(".svg");
    switch (source.kind) {
    case ImageSource::Kind::memory: {
        const std::string_view bytes(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        p.kind = containsSvgMarker(bytes) ? PictureSource::Kind::svgBytes : PictureSource::Kind::rasterBytes;
        p.bytes = source.bytes;
        break;
    }
    case ImageSource::Kind::file:
        p.kind = svgName ? PictureSource::Kind::svgFile : PictureSource::Kind::rasterFile;
        p.location = source.location;
        break;
    case ImageSource::Kind::network:
        p.kind = svgName ? PictureSource::Kind::svgUrl : PictureSource::Kind::rasterUrl;
        p.location = source.location;
        break;
    }
    return p;
}
} // namespace

// A visible child named "content" wins wherever it is; otherwise the first visible child with no
// name or an empty one; other named children are skipped, and the result is null if none fits.
ControlPtr firstVisibleChild(const std::vector<ControlPtr>& children)
{
    ControlPtr unnamed;
    for (const auto& child : children) {
        if (!child->isVisible())
            continue;
        if (child->name == "content")
            return child;
        if (!unnamed && (!child->name || child->name->empty()))
            unnamed = child;
    }
    return unnamed;
}

ContainerControl::ContainerControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
    // The animation's value is the progress given to interpolate.
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
}

ContainerControl::~ContainerControl() = default;

ContainerControl::BoxState ContainerControl::interpolate(const BoxState& from, const BoxState& to, double t)
{
    // Starting from the target, any field not blended below takes the target's value at once.
    BoxState s = to;
    s.width = lerp(from.width, to.width, t);
    s.height = lerp(from.height, to.height, t);
    s.margin = lerp(from.margin, to.margin, t);
    s.padding = lerp(from.padding, to.padding, t);
    // Alignment is blended only when both ends have one; otherwise the target's applies at once.
    if (from.alignment && to.alignment)
        s.alignment = Alignment{lerp(from.alignment->x, to.alignment->x, t), lerp(from.alignment->y, to.alignment->y, t)};
    // Each RGBA channel is blended on its own; e.g. halfway from transparent black to opaque white
    // gives 0.5 in every channel.
    s.color = QColor::fromRgbF(float(lerp(from.color.redF(), to.color.redF(), t)),
                               float(lerp(from.color.greenF(), to.color.greenF(), t)),
                               float(lerp(from.color.blueF(), to.color.blueF(), t)),
                               float(lerp(from.color.alphaF(), to.color.alphaF(), t)));
    s.radius = lerp(from.radius, to.radius, t);
    return s;
}

QQuickItem* ContainerControl::createItems(QQuickItem* parentItem)
{
    m_box = new PointerBoxItem(parentItem);
    // Without content the box takes the room it is offered (none along an unbounded axis).
    m_box->setFillsWhenEmpty(true);
    m_surface = context().createStyleItem(QStringLiteral("Container"), m_box);
    // The style item can be missing, so every use checks it.
    if (m_surface)
        m_surface->setZ(-2); // the fill lies behind the ink and the child
    // Every resize places the layers again.
    QObject::connect(m_box, &QQuickItem::widthChanged, m_box, [this] { layoutSurface(); });
    QObject::connect(m_box, &QQuickItem::heightChanged, m_box, [this] { layoutSurface(); });
    return m_box;
}

void ContainerControl::layoutSurface()
{
    const EdgeInsets& m = m_shown.margin;
    // The decorated rectangle inside the margin, clamped at zero; e.g. a 100×50 box with a margin
    // of 10 all round gives (10, 10, 80, 30).
    const QRectF inner(m.left, m.top, std::max(0.0, m_box->width() - m.left - m.right),
                       std::max(0.0, m_box->height() - m.top - m.bottom));
    const bool circle = m_decoration.shape == BoxShape::circle;
    if (m_surface) {
        m_surface->setPosition(inner.topLeft());
        m_surface->setSize(inner.size());
        // A circle takes half the shorter side; e.g. 80×30 gives 15.
        setSkinProperty(m_surface, "radius", circle ? std::min(inner.width(), inner.height()) / 2 : m_shown.radius);
    }
    if (m_painted)
        m_painted->setBoxRect(inner);
    if (m_foreground)
        m_foreground->setBoxRect(inner);
    if (m_filtered) {
        // The filter covers everything the box draws, shadows beyond it included.
        QRectF drawn(0, 0, m_box->width(), m_box->height());
        // The painted decoration can reach past the box, so its rectangle is joined to the box's.
        if (m_painted && m_painted->isVisible())
            drawn |= QRectF(m_painted->position(), m_painted->size());
        m_colorFilter->setSourceRect(drawn);
    }
    // The clip depends on the inner rectangle, so it is checked again here.
    updateRoundClip();
    if (m_ink) {
        m_ink->setPosition(inner.topLeft());
        m_ink->setSize(inner.size());
        BoxDecoration shape;
        shape.shape = m_decoration.shape;
        shape.borderRadius = m_decoration.borderRadius;
        // The ink's outline is in its own coordinates and takes only the shape and radii from the
        // decoration.
        m_ink->setOutline(DecorationItem::outline(QRectF(QPointF(0, 0), inner.size()), shape));
    }
}

void ContainerControl::applyBoxState(const BoxState& s)
{
    m_shown = s;
    // The margin lies outside the decoration and the border's stroke inside it, so the box's
    // inner spacing is margin, border and padding.
    const EdgeInsets border = borderInsets(m_decoration);
    // e.g. margin 8, a centred border of width 2 (inset 1) and padding 4 put the content 13 in
    // from each side.
    m_box->setPadding({s.margin.left + border.left + s.padding.left, s.margin.top + border.top + s.padding.top,
                       s.margin.right + border.right + s.padding.right,
                       s.margin.bottom + border.bottom + s.padding.bottom});
    // No alignment leaves placement to the box's default.
    m_box->setAlignment(s.alignment ? std::optional(BoxLayoutItem::Align{s.alignment->x, s.alignment->y}) : std::nullopt);
    auto withMargin = [](std::optional<double> size, double a, double b) {
        return size ? std::optional<double>(*size + a + b) : std::nullopt;
    };
    // The fixed size includes the margin; e.g. width 100 with margin 8 on each side gives 116, and
    // an unset width stays free.
    m_box->setFixedSize(withMargin(s.width, s.margin.left, s.margin.right),
                        withMargin(s.height, s.margin.top, s.margin.bottom));
    if (m_surface)
        setSkinProperty(m_surface, "color", s.color);
    layoutSurface();
}

void ContainerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    applyDecoration(c);
    BoxState target;
    target.width = c.attrDouble("width");
    target.height = c.attrDouble("height");
    target.margin = parseEdgeInsets(c, "margin").value_or(EdgeInsets{});
    target.padding = parseEdgeInsets(c, "padding").value_or(EdgeInsets{});
    target.alignment = parseAlignment(c, "alignment");
    // A non-plain decoration is drawn by the painted item, so the skin fill's target is
    // transparent; the radius takes only the top-left x, which isPlain keeps equal to every other
    // corner.
    target.color = isPlain(m_decoration) && m_decoration.color ? toQColor(*m_decoration.color) : QColor(Qt::transparent);
    target.radius = m_decoration.borderRadius ? m_decoration.borderRadius->topLeft.x : 0;

    // Changes move over the "animate" duration and curve; the first build shows them at once.
    std::optional<ImplicitAnimation> animation;
    // A bad "animate" value is logged and treated as no animation, so the change applies at once.
    try {
        animation = parseAnimation(c, "animate");
    } catch (const std::exception& e) {
        log::error("Control " + id() + ": " + e.what());
    }
    // Animation needs an earlier build, a positive duration and a changed target; the first apply
    // and an unchanged target skip it.
    if (m_built && animation && animation->duration.count() > 0 && !(target == m_target)) {
        // Starting from what is shown, so a new target in mid-run continues from the current
        // state.
        const BoxState from = m_shown;
        m_target = target;
        m_animation.stop();
        // Clears the earlier handlers, whose captured start state is stale.
        QObject::disconnect(&m_animation, nullptr, nullptr, nullptr);
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, m_box,
                         [this, from](const QVariant& t) { applyBoxState(interpolate(from, m_target, t.toDouble())); });
        QObject::connect(&m_animation, &QVariantAnimation::finished, m_box, [this] {
            // The flag is read from the current control when the run ends.
            if (control() && control()->attrBool("onAnimationEnd", false))
                sendEvent("animation_end", kContainerEndData);
        });
        // setDuration takes milliseconds; the count is divided by 1000, so e.g. 300000 gives 300
        // ms, and counts under 1000 give 0.
        m_animation.setDuration(int(animation->duration.count() / 1000));
        m_animation.setEasingCurve(toEasingCurve(animation->curve));
        m_animation.start();
    } else if (m_animation.state() != QAbstractAnimation::Running || !(target == m_target)) {
        m_animation.stop();
        m_target = target;
        applyBoxState(target);
    }
    m_built = true;

    // Called after applyDecoration and the box state, since these read m_decoration,
    // m_clipsRounded and m_shown.
    applyPointer(c);
    applyFilters(c);
    placeContent(c, firstVisibleChild(viewModel.children));
}

void ContainerControl::placeContent(const Control& c, const ControlPtr& content)
{
    // The shield and clip frame are created when first needed and kept after that.
    const bool ignore = c.attrBool("ignoreInteractions", false);
    if (ignore && !m_shield)
        m_shield = new InputShieldItem(m_box);
    if (m_clipsRounded && !m_clipFrame) {
        m_clipFrame = new BoxLayoutItem(m_box);
        m_roundClip = std::make_unique<LayerBlendEffect>(context().engine(), m_clipFrame);
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged})
            QObject::connect(m_clipFrame, signal, m_clipFrame, [this] { updateRoundClip(); });
    }
    if (m_shield) {
        m_shield->setVisible(ignore);
        // When both are in use, the shield sits inside the clip frame.
        m_shield->setParentItem(m_clipsRounded ? m_clipFrame : m_box);
    }
    if (m_clipFrame)
        m_clipFrame->setVisible(m_clipsRounded);
    // The child is parented to the innermost wrapper in use.
    QQuickItem* holder = ignore ? m_shield : m_clipsRounded ? m_clipFrame : static_cast<QQuickItem*>(m_box);
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, holder);
    // From the child outwards, each wrapper in use holds the one inside it.
    QQuickItem* inner = children.empty() ? nullptr : children.front()->item();
    if (m_shield) {
        m_shield->setChild(ignore ? inner : nullptr);
        if (ignore)
            inner = m_shield;
    }
    if (m_clipFrame) {
        m_clipFrame->setChild(m_clipsRounded ? inner : nullptr);
        if (m_clipsRounded)
            inner = m_clipFrame;
    }
    // The resulting chain is box, then clip frame, then shield, then the child.
    m_box->setChild(inner);
    childHintsChanged();
    updateRoundClip();
}

void ContainerControl::childHintsChanged()
{
    // The content's own exact size stands for its natural size in the box that holds it (through
    // the shield, which only wraps it).
    const LayoutHints hints = children().empty() ? LayoutHints{} : children().front()->layoutHints();
    BoxLayoutItem* holder = m_clipFrame && m_clipsRounded ? m_clipFrame : m_box;
    // When the frame holds the content, the box's own child size is cleared, so the box sizes
    // around the frame.
    holder->setChildSize(hints.width, hints.height);
    if (holder != m_box)
        m_box->setChildSize(std::nullopt, std::nullopt);
}

void ContainerControl::updateRoundClip()
{
    if (!m_roundClip)
        return;
    // Without rounded clipping the overlay is removed, though the effect itself stays.
    if (!m_clipsRounded) {
        m_roundClip->setOverlay(std::nullopt);
        return;
    }
    // The layer covers the decorated rectangle (inside the margin), wherever the content sits in it.
    const EdgeInsets& m = m_shown.margin;
    const QRectF inner(m.left, m.top, std::max(0.0, m_box->width() - m.left - m.right),
                       std::max(0.0, m_box->height() - m.top - m.bottom));
    BlendOverlay clip;
    clip.mode = BlendMode::dst;
    clip.clipCircle = m_decoration.shape == BoxShape::circle;
    clip.clipRadius = m_decoration.borderRadius;
    // Content that stays clear of the corners (padding enough) needs no layer, which costs a
    // texture and, on the software renderer, a pass over its pixels whenever the content changes.
    const QRectF content(m_clipFrame->position(), m_clipFrame->size());
    // When the content lies wholly inside the clip shape, no layer is drawn.
    if (clip.clipPath(inner).contains(content)) {
        m_roundClip->setOverlay(std::nullopt);
        return;
    }
    // The source rectangle is given in the clip frame's coordinates.
    m_roundClip->setSourceRect(inner.translated(-m_clipFrame->position()));
    m_roundClip->setOverlay(clip);
}

void ContainerControl::applyFilters(const Control& c)
{
    std::optional<ColorFilter> filter;
    try {
        filter = parseColorFilter(&theme(), c);
        if (parseBlur(c))
            noteBackdropBlurIsNotDrawn();
    } catch (const std::exception& e) {
        log::error("Container " + id() + ": " + e.what());
        // On a parse error the earlier filter state is left as it was.
        return;
    }
    // The filter effect is created once a filter appears and is kept; without a filter its overlay
    // is cleared.
    if (filter && !m_colorFilter)
        m_colorFilter = std::make_unique<LayerBlendEffect>(context().engine(), m_box);
    m_filtered = bool(filter);
    if (!m_colorFilter)
        return;
    std::optional<BlendOverlay> overlay;
    if (filter) {
        overlay.emplace();
        overlay->color = filter->color;
        overlay->mode = filter->blendMode;
    }
    m_colorFilter->setOverlay(overlay);
    // Placing the layers again updates the filter's source rectangle.
    layoutSurface();
}

void ContainerControl::applyDecoration(const Control& c)
{
    const Theme& t = theme();
    // Page arguments are passed to the decoration-image decoder.
    PageArgsModel pageArgs = PageArgsModel::fromState(context().store().state());
    BoxDecorationDetails details;
    details.blendMode = parseBlendMode(c.attr("blendMode") ? std::optional<std::string_view>(*c.attr("blendMode")) : std::nullopt);
    // A side without a colour takes the theme's primary colour.
    details.border = parseBorder(&t, c, t.color(ColorRole::primary));
    details.borderRadius = parseBorderRadius(c, "borderRadius");
    details.shadows = parseBoxShadow(&t, c, "shadow").value_or(std::vector<BoxShadow>{});
    details.color = parseColor(&t, c, "bgColor");
    details.gradient = parseGradient(&t, c, "gradient");
    details.image = parseDecorationImage(&t, c, &pageArgs);
    details.shape = text::toLower(c.attrString("shape", "")) == "circle" ? BoxShape::circle : BoxShape::rectangle;
    // Details that form no decoration give an empty one.
    m_decoration = boxDecorationFromDetails(details).value_or(BoxDecoration{});

    const bool plain = isPlain(m_decoration);
    if (m_surface) {
        // For a plain decoration the top side stands for all four, since isPlain required them
        // equal.
        std::optional<BorderSide> side = m_decoration.border ? m_decoration.border->top : std::nullopt;
        m_surface->setVisible(plain);
        setSkinProperty(m_surface, "borderWidth", plain && side ? side->width : 0.0);
        setSkinProperty(m_surface, "borderColor", plain && side ? toQColor(side->color) : QColor(Qt::transparent));
    }
    if (!plain && !m_painted) {
        // Same z as the skin fill; only one of the two is visible at a time.
        m_painted = new DecorationItem(m_box);
        m_painted->setZ(-2);
    }
    if (m_painted) {
        m_painted->setVisible(!plain);
        m_painted->setDecoration(plain ? BoxDecoration{} : m_decoration);
        // A plain decoration has no image, so loadPicture then resets the loader.
        loadPicture(m_decoration);
    }

    // Painted over the content.
    auto foreground = parseBoxDecoration(&t, c, "foregroundDecoration", &pageArgs);
    if (foreground && !m_foreground) {
        m_foreground = new DecorationItem(m_box);
        m_foreground->setZ(1);
    }
    if (m_foreground) {
        m_foreground->setVisible(bool(foreground));
        m_foreground->setDecoration(foreground.value_or(BoxDecoration{}));
    }

    // Clip the content when corners are rounded (the anti-aliased clip), unless told otherwise.
    const std::string clip = text::toLower(c.attrString("clipBehavior", ""));
    const bool rounded = m_decoration.borderRadius || m_decoration.shape == BoxShape::circle;
    // No "clipBehavior" clips only rounded boxes, and any value other than "none" clips; e.g.
    // "hardEdge" on square corners clips the rectangle without a layer.
    m_box->setClip(clip.empty() ? rounded : clip != "none");
    m_clipsRounded = rounded && clip != "none";
}

void ContainerControl::loadPicture(const BoxDecoration& decoration)
{
    const std::optional<ImageSource> source = decoration.image ? std::optional(decoration.image->source) : std::nullopt;
    // An unchanged source is not loaded again.
    if (source == m_pictureSource)
        return;
    m_pictureSource = source;
    if (!source) {
        m_loader.reset();
        return;
    }
    if (!m_loader)
        m_loader = std::make_unique<PictureLoader>();
    // An empty size is passed; on an error the message is logged and the picture is still handed
    // to the painted item.
    m_loader->load(pictureSourceOf(*source), QSize(), [this](Picture picture, QString error) {
        if (!error.isEmpty())
            log::error("Control " + id() + ": decoration image: " + error.toStdString());
        if (m_painted)
            m_painted->setPicture(std::move(picture));
    });
}

void ContainerControl::applyPointer(const Control& c)
{
    const bool onClick = c.attrBool("onclick", false);
    const bool onTapDown = c.attrBool("onTapDown", false);
    const bool onLongPress = c.attrBool("onLongPress", false);
    const bool onHover = c.attrBool("onHover", false);
    const bool hasUrl = !c.attrString("url", "").empty();
    // A disabled box gets no handlers, no button role and no hand cursor.
    const bool interactive = (onClick || onTapDown || onLongPress || onHover || hasUrl) && !isDisabled();
    // The ink path: a splash on taps, which needs a tap handler even when only pointer-down is asked for.
    const bool ink = interactive && c.attrBool("ink", false);
    PointerBoxItem::Handlers handlers;
    // With "ignoreInteractions" no tap, hover or long-press handler is set, though the ink's press
    // feedback below still is.
    if (interactive && !c.attrBool("ignoreInteractions", false)) {
        if (onClick || hasUrl || (ink && onTapDown))
            handlers.tap = [this] { click(); };
        if (onTapDown)
            handlers.down = [this](QPointF local, QPointF global) {
                // Local positions are the decorated box's, inside the margin.
                local -= QPointF(m_shown.margin.left, m_shown.margin.top);
                // e.g. {"lx":5,"ly":3,"gx":105,"gy":203}, with local coordinates already shifted
                // inside the margin.
                nlohmann::json data = {{"lx", local.x()}, {"ly", local.y()}, {"gx", global.x()}, {"gy", global.y()}};
                sendEvent("tap_down", data.dump());
            };
        if (onLongPress)
            handlers.longPress = [this] { sendEvent("long_press"); };
        if (onHover || ink)
            handlers.hover = [this, onHover](bool entered) {
                if (m_ink)
                    m_ink->setHovered(entered);
                if (onHover)
                    sendEvent("hover", entered ? "true" : "false");
            };
    }
    if (ink) {
        if (!m_ink) {
            m_ink = new InkItem(m_box);
            m_ink->setZ(-1); // over the fill, under the content
            layoutSurface();
        }
        const Theme& t = theme();
        // The default splash is onSurface, or opaque black, at alpha 0.12; an "inkColor" is used
        // as given, alpha included.
        QColor splash = toQColor(t.color(ColorRole::onSurface).value_or(Color::fromArgb(0xFF000000u)));
        splash.setAlphaF(kDefaultSplashAlpha);
        if (auto color = parseColor(&t, c, "inkColor"))
            splash = toQColor(*color);
        m_ink->setSplashColor(splash);
        handlers.pressFeedback = [this](QPointF at) {
            // The press point is moved into the inner rectangle, where the ink item sits.
            if (m_ink)
                m_ink->press(at - QPointF(m_shown.margin.left, m_shown.margin.top));
        };
        handlers.releaseFeedback = [this] {
            if (m_ink)
                m_ink->release();
        };
    }
    // The ink is hidden, not deleted, when no longer asked for.
    if (m_ink)
        m_ink->setVisible(ink);
    m_box->setHandlers(std::move(handlers));
    // A box that acts on a click is a button to a screen reader, named by the texts inside it.
    if (interactive && (onClick || hasUrl))
        setAccessible(m_box, QAccessible::Button, {}, {}, {.press = [this] { click(); }});
    else
        clearAccessible(m_box);
    // The hand cursor marks what a tap acts on; otherwise the cursor below shows through.
    if (interactive && (onClick || onTapDown || hasUrl))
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
        openWebBrowser(context().store().effectContext(), url, control()->attrString("urlTarget"));
    if (control()->attrBool("onclick", false))
        sendEvent("click");
}

} // namespace kelvane::ui
