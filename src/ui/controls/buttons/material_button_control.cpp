#include "ui/controls/buttons/material_button_control.h"

#include "core/store/effects.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/items/cursor_shape.h"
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
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* MaterialButtonControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(skinName(), m_box);
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    SignalRelay::connect(m_skin, "clicked()", [this] { pressed(); });
    SignalRelay::connect(m_skin, "pressAndHold()", [this] {
        const Events e = events();
        if (e.longPress && (e.longPressAlways || (control() && control()->attrBool("onLongPress", false))))
            sendEvent(e.longPress);
    });
    SignalRelay::connect(m_skin, "hoveredChanged()", [this] {
        const Events e = events();
        // Qt reports the pointer over a disabled control too; the Python side hears of it only
        // from enabled ones.
        if (isDisabled())
            return;
        if (e.hover && (e.hoverAlways || (control() && control()->attrBool("onHover", false))))
            sendEvent("hover", m_skin->property("hovered").toBool() ? "true" : "false");
    });
    watchStates(m_skin, [this] { updateLook(); });
    m_focus = std::make_unique<ControlFocus>(m_skin, [this](bool focused) {
        if (events().focus)
            sendEvent(focused ? "focus" : "blur");
    });
    return m_box;
}

void MaterialButtonControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const Theme& t = theme();
    m_kindLook = kindLook(viewModel);
    m_style = mergeStyles(parseButtonStyle(&t, c, styleDefaultsOf(t, m_kindLook)), attributeStyle(viewModel));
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
    if (const std::string url = c->attrString("url", ""); !url.empty())
        openWebBrowser(context().store().effectContext(), url, c->attrString("urlTarget"));
    sendEvent("click");
}

void MaterialButtonControl::setLabel(const std::string& text, const std::optional<GlyphText>& icon)
{
    setSkinProperty(m_skin, "text", QString::fromStdString(text));
    setSkinProperty(m_skin, "iconText", icon ? icon->text : QString());
    setSkinProperty(m_skin, "iconFamily", icon ? icon->family : QString());
}

void MaterialButtonControl::setContent(const ControlPtr& content)
{
    if (content && !m_contentBox) {
        auto* holder = m_skin->property("holder").value<QQuickItem*>();
        m_contentBox = new BoxLayoutItem(holder);
        m_contentBox->setAlignment(BoxLayoutItem::Align{0, 0});
        // The box fills the holder, which the skin sizes inside its padding.
        QObject::connect(holder, &QQuickItem::widthChanged, m_contentBox,
                         [box = m_contentBox, holder] { box->setWidth(holder->width()); });
        QObject::connect(holder, &QQuickItem::heightChanged, m_contentBox,
                         [box = m_contentBox, holder] { box->setHeight(holder->height()); });
        m_contentBox->setSize(holder->size());
    }
    setSkinProperty(m_skin, "hasContent", content != nullptr);
    if (!m_contentBox)
        return;
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{},
                                             m_contentBox);
    m_contentBox->setChild(children.empty() ? nullptr : children.front()->item());
}

void MaterialButtonControl::updateLook()
{
    if (!m_skin || !control())
        return;
    ControlStates states = statesOf(m_skin);
    if (m_selected)
        states = states.with(ControlState::selected);
    m_look = resolveButtonLook(theme(), m_kindLook, m_style, states);
    drawLook(m_look);
    // The pointing hand while it can be pressed, unless the style names another cursor.
    const auto cursor = m_style && m_style->mouseCursor ? m_style->mouseCursor->resolve(states) : std::nullopt;
    m_skin->setCursor(QCursor(toCursorShape(cursor.value_or(isDisabled() ? MouseCursor::basic : MouseCursor::click))));
}

void MaterialButtonControl::drawLook(const ButtonLook& look)
{
    setSkinProperty(m_skin, "labelColor", look.foreground);
    setSkinProperty(m_skin, "iconColor", look.icon);
    applyContainerLook(m_skin, look);
    if (look.iconSize)
        setSkinProperty(m_skin, "iconSize", *look.iconSize);
    if (look.animationMs)
        setSkinProperty(m_skin, "fadeMs", *look.animationMs);
    setSkinProperty(m_skin, "hasTextStyle", look.textStyle.has_value());
    if (look.textStyle) {
        const TextStyle& s = *look.textStyle;
        const QFont font = withTextStyle(themeObject()->textStyle(TextStyleRole::labelLarge)->font(), s);
        setSkinProperty(m_skin, "textStyleFont", font);
        if (s.color)
            setSkinProperty(m_skin, "labelColor", QColor::fromRgba(s.color->argb));
    }
}

void MaterialButtonControl::showError(const Failure& failure)
{
    m_showingError = true;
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
