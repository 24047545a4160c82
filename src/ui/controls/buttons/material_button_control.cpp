/*
 * This is the base of the Material button kinds. createItems puts into one outer box either the
 * C++ ButtonItem (when skinName is empty) or a named QML skin, adding a ButtonSurfaceItem when
 * that skin brings no background. apply asks the kind for its look, style and face, then resolves
 * the look for the current states and draws it. Nearly every method takes one of two paths: with
 * m_face set it calls the C++ item directly, otherwise it writes properties on the skin. The skin
 * reports press, release, hover, long press, state and size changes back through the listener
 * callbacks. While showFace fails, the error box takes the skin's place in the outer box.
 */
#include "ui/controls/buttons/material_button_control.h"

#include "core/store/effects.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/qt_values.h"
#include "ui/items/button_item.h"
#include "ui/items/button_surface_item.h"
#include "ui/items/cursor_shape.h"
#include "ui/items/layer_blend_effect.h"
#include "ui/style/text_font.h"
#include "ui/style/theme_object.h"

#include <QCursor>
#include <QFont>

namespace kelvane::ui {
namespace {
constexpr double kDefaultIconSize = 18; // the common buttons' with-icon-icon-size

} // namespace

MaterialButtonControl::~MaterialButtonControl()
{
    // The skin outlives this part of the element (the base deletes it, and a focused skin reports
    // losing focus as it goes): what it reports from now on has nowhere to go.
    m_focus.reset();
    // On the C++ item path, detaching the listener is all that is needed. The watch and the
    // separate surface exist only on the QML path.
    if (m_face) {
        m_face->setListener(nullptr);
        return;
    }
    // The watch and the surface are deleted now, while this element still exists, rather than
    // later with the skin.
    delete m_watch.data();
    delete m_surface.data(); // its connections capture this element
    // Removes the skin's direct SignalRelay children along with the element.
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* MaterialButtonControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    // "focus" and "blur" are sent only for kinds whose Events flag allows them.
    auto focusChanged = [this](bool focused) {
        if (events().focus)
            sendEvent(focused ? "focus" : "blur");
    };
    // An empty skin name selects the C++ item, which is its own skin and surface.
    if (const QString name = skinName(); name.isEmpty()) {
        m_face = new ButtonItem(m_box);
        m_face->setListener(this);
        m_skin = m_face;
        m_surface = m_face->surface();
        m_box->setChild(m_skin);
        m_focus = std::make_unique<ControlFocus>(m_skin, std::move(focusChanged));
        return m_box;
    }
    m_skin = context().createStyleItem(skinName(), m_box);
    // If the skin cannot be created, the box stays empty. apply then returns early because m_skin
    // is null.
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    // A skin without a container of its own is drawn on the shared surface (the template sizes
    // its background to the button and puts it under the content).
    if (!m_skin->property("background").value<QQuickItem*>()) {
        m_surface = new ButtonSurfaceItem;
        m_surface->setParent(m_skin);
        setSkinProperty(m_skin, "background", QVariant::fromValue<QQuickItem*>(m_surface));
        // On the QML path a height change re-cuts the rounded clip. The C++ item reports this
        // through skinResized instead.
        QObject::connect(m_skin, &QQuickItem::heightChanged, m_surface, [this] { updateContentClip(); });
    }
    m_watch = new ButtonSkinWatch(m_skin, *this);
    m_focus = std::make_unique<ControlFocus>(m_skin, std::move(focusChanged));
    return m_box;
}

ButtonSurfaceItem* MaterialButtonControl::surface() const { return m_surface; }

void MaterialButtonControl::skinLongPressed()
{
    const Events e = events();
    // A null event name sends nothing. The icon button's "longPress" is always sent, while the
    // FAB's "long_press" is sent only when "onLongPress" is true.
    if (e.longPress && (e.longPressAlways || (control() && control()->attrBool("onLongPress", false))))
        sendEvent(e.longPress);
}

void MaterialButtonControl::skinHoverChanged()
{
    const Events e = events();
    // Qt reports the pointer over a disabled control too; the Python side hears of it only from
    // enabled ones.
    if (isDisabled())
        return;
    if (e.hover && (e.hoverAlways || (control() && control()->attrBool("onHover", false))))
        sendEvent("hover", (m_face ? m_face->isHovered() : m_watch->hovered()) ? "true" : "false");
}

void MaterialButtonControl::skinPressed(QPointF at)
{
    // Skins that draw their own background have no surface, so there is nothing to start a ripple
    // on.
    if (m_surface)
        m_surface->press(at);
}

void MaterialButtonControl::skinReleased()
{
    if (m_surface)
        m_surface->release();
}

void MaterialButtonControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    // kindLook runs first because the style defaults are built from it. The parsed "style" is then
    // merged with the kind's attribute style.
    m_kindLook = kindLook(viewModel);
    m_style = mergeStyles(parseButtonStyle(&t, c, styleDefaultsOf(t, m_kindLook)), attributeStyle(viewModel));
    // showFace runs before updateLook, so a selected state set by the kind counts in this pass.
    if (auto failure = showFace(viewModel)) {
        showError(*failure);
    } else if (m_showingError) {
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
    }
    // The skin's own enabled flag follows the element's before the look is resolved.
    m_skin->setEnabled(!isDisabled());
    updateLook();
    m_focus->apply(c);
}

Color MaterialButtonControl::roleColor(ColorRole role) const
{
    return themeRole(*this, role);
}

void MaterialButtonControl::pressed()
{
    const Control* c = control().get();
    if (!c)
        return;
    // An empty "url" opens nothing. "click" is sent either way, after any browser open.
    if (const std::string url = c->attrString("url", ""); !url.empty())
        openWebBrowser(context().store().effectContext(), url, c->attrString("urlTarget"));
    sendEvent("click");
}

void MaterialButtonControl::setLabel(const std::string& text, const std::optional<GlyphText>& icon)
{
    if (m_face) {
        m_face->setText(QString::fromStdString(text));
        m_face->setIcon(icon ? icon->text : QString(), icon ? icon->family : QString());
        return;
    }
    setSkinProperty(m_skin, "text", QString::fromStdString(text));
    setSkinProperty(m_skin, "iconText", icon ? icon->text : QString());
    setSkinProperty(m_skin, "iconFamily", icon ? icon->family : QString());
}

std::vector<ControlElement*> MaterialButtonControl::setContent(const ControlPtr& content, const std::vector<ControlPtr>& more)
{
    // The content box is created on the first call that has a child to show, inside the skin's
    // holder, and kept after that.
    if ((content || !more.empty()) && !m_contentBox) {
        auto* holder = m_face ? m_face->holder() : m_skin->property("holder").value<QQuickItem*>();
        m_contentBox = new BoxLayoutItem(holder);
        m_contentBox->setAlignment(BoxLayoutItem::Align{0, 0});
        // The box fills the holder, which the skin sizes inside its padding.
        QObject::connect(holder, &QQuickItem::widthChanged, m_contentBox,
                         [box = m_contentBox, holder] { box->setWidth(holder->width()); });
        QObject::connect(holder, &QQuickItem::heightChanged, m_contentBox,
                         [box = m_contentBox, holder] { box->setHeight(holder->height()); });
        m_contentBox->setSize(holder->size());
    }
    if (m_face)
        m_face->setHasContent(content != nullptr);
    else
        setSkinProperty(m_skin, "hasContent", content != nullptr);
    // No box and nothing to show means no children are reconciled.
    if (!m_contentBox)
        return {};
    std::vector<ControlPtr> records;
    if (content)
        records.push_back(content);
    records.insert(records.end(), more.begin(), more.end());
    const auto& children = reconcileChildren(records, m_contentBox);
    // For example, content plus two more gives three children. children[0] becomes the box's child
    // and the other two are returned. Without content, every child is returned and the box child
    // is cleared.
    m_contentBox->setChild(content && !children.empty() ? children.front()->item() : nullptr);
    std::vector<ControlElement*> out;
    for (std::size_t i = content ? 1 : 0; i < children.size(); ++i)
        out.push_back(children[i].get());
    return out;
}

void MaterialButtonControl::updateLook()
{
    if (!m_skin || !control())
        return;
    // States come from the C++ item, else from the watch, else straight from the skin.
    ControlStates states = m_face ? m_face->states() : m_watch ? m_watch->states() : statesOf(m_skin);
    if (m_selected)
        states = states.with(ControlState::selected);
    m_look = resolveButtonLook(theme(), m_kindLook, m_style, states);
    drawLook(m_look);
    // The pointing hand while it can be pressed, unless the style names another cursor.
    const auto cursor = m_style && m_style->mouseCursor ? m_style->mouseCursor->resolve(states) : std::nullopt;
    // With no style cursor, the arrow shows when disabled and the pointing hand otherwise.
    m_skin->setCursor(QCursor(toCursorShape(cursor.value_or(isDisabled() ? MouseCursor::basic : MouseCursor::click))));
}

void MaterialButtonControl::drawLook(const ButtonLook& look)
{
    if (m_face) {
        drawFace(look);
        return;
    }
    // labelColor may be overwritten below by the text style's colour.
    setSkinProperty(m_skin, "labelColor", look.foreground);
    setSkinProperty(m_skin, "iconColor", look.icon);
    drawContainer(look);
    if (m_surface) {
        const Alignment alignment = look.alignment.value_or(Alignment::center());
        setSkinProperty(m_skin, "alignX", alignment.x);
        setSkinProperty(m_skin, "alignY", alignment.y);
        if (m_contentBox)
            m_contentBox->setAlignment(BoxLayoutItem::Align{alignment.x, alignment.y});
    }
    if (look.iconSize)
        setSkinProperty(m_skin, "iconSize", *look.iconSize);
    setSkinProperty(m_skin, "hasTextStyle", look.textStyle.has_value());
    if (look.textStyle) {
        const TextStyle& s = *look.textStyle;
        // The font is the theme's label-large style with the style's text style applied over it.
        const QFont font = withTextStyle(themeObject()->textStyle(TextStyleRole::labelLarge)->font(), s);
        setSkinProperty(m_skin, "textStyleFont", font);
        if (s.color)
            setSkinProperty(m_skin, "labelColor", QColor::fromRgba(s.color->argb));
    }
}

void MaterialButtonControl::drawFace(const ButtonLook& look)
{
    m_face->setLabelColor(look.foreground);
    m_face->setIconColor(look.icon);
    drawContainer(look);
    const Alignment alignment = look.alignment.value_or(Alignment::center());
    m_face->setAlignment(alignment.x, alignment.y);
    if (m_contentBox)
        m_contentBox->setAlignment(BoxLayoutItem::Align{alignment.x, alignment.y});
    if (look.iconSize)
        m_face->setIconSize(*look.iconSize);
    // The theme's label-large style, under the style's text style.
    QFont font = themeObject()->textStyle(TextStyleRole::labelLarge)->font();
    if (look.textStyle) {
        const TextStyle& s = *look.textStyle;
        font = withTextStyle(font, s);
        if (s.color)
            m_face->setLabelColor(QColor::fromRgba(s.color->argb));
    }
    // The font is set on every pass, so removing a text style reverts to label-large.
    m_face->setFont(font);
}

void MaterialButtonControl::drawContainer(const ButtonLook& look)
{
    // Without a surface, the skin draws the container from the look itself.
    if (!m_surface) {
        applyContainerLook(m_skin, look);
        return;
    }
    if (look.animationMs)
        m_surface->setFadeMs(*look.animationMs);
    m_surface->setFill(look.background);
    m_surface->setOverlay(look.overlay);
    m_surface->setRippleColor(look.ripple);
    m_surface->setElevation(look.elevation, look.shadow);
    m_surface->setBorder(look.borderWidth, look.borderColor);
    m_surface->setRadius(look.radius);
    // The focus ring uses the theme's secondary role, shown only while focus is visual.
    m_surface->setFocusRing(m_face ? m_face->hasVisualFocus() : m_watch->visualFocus(),
                            toQColor(roleColor(ColorRole::secondary)));
    if (m_face) {
        m_face->setPadding(look.padding.left, look.padding.top, look.padding.right, look.padding.bottom);
        updateContentClip();
        return;
    }
    setSkinProperty(m_skin, "leftPadding", look.padding.left);
    setSkinProperty(m_skin, "topPadding", look.padding.top);
    setSkinProperty(m_skin, "rightPadding", look.padding.right);
    setSkinProperty(m_skin, "bottomPadding", look.padding.bottom);
    updateContentClip();
}

void MaterialButtonControl::setContentClip(bool clips)
{
    // Setting the same value again skips the skin write and the re-cut.
    if (clips == m_clipsContent)
        return;
    m_clipsContent = clips;
    if (m_face)
        m_face->setClipContent(clips);
    else
        setSkinProperty(m_skin, "clipContent", clips);
    updateContentClip();
}

void MaterialButtonControl::updateContentClip()
{
    // Nothing is done until clipping is asked for or a rounded cut already exists.
    if (!m_surface || (!m_clipsContent && !m_roundClip))
        return;
    // The rectangle cut is the skin's; rounded corners cut the rest with a blend of the layer.
    const double radius = m_clipsContent ? m_surface->cornerRadius() : 0;
    if (radius <= 0 && !m_roundClip)
        return;
    auto* clipper = m_face ? m_face->clipper() : m_skin->property("clipper").value<QQuickItem*>();
    // The blend effect is created once and kept. Later radius changes only replace its overlay.
    if (!m_roundClip)
        m_roundClip = std::make_unique<LayerBlendEffect>(context().engine(), clipper);
    // An unchanged radius keeps the current overlay.
    if (radius == m_clipRadius)
        return;
    m_clipRadius = radius;
    std::optional<BlendOverlay> clip;
    if (radius > 0) {
        clip.emplace();
        clip->mode = BlendMode::dst;
        clip->clipRadius = BorderRadius::circular(radius);
    }
    m_roundClip->setOverlay(clip);
}

void MaterialButtonControl::showError(const Failure& failure)
{
    m_showingError = true;
    // Any content child is torn down while the error shows.
    if (m_contentBox)
        setContent(nullptr);
    if (!m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (!m_errorBox)
        return;
    setSkinProperty(m_errorBox, "message", QString::fromStdString(failure.message));
    setSkinProperty(m_errorBox, "description", QString::fromStdString(failure.description));
    m_errorBox->setVisible(true);
    m_skin->setVisible(false);
    m_box->setChild(m_errorBox);
}

} // namespace kelvane::ui
