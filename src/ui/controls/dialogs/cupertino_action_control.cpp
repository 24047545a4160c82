/*
 * Implements the three iOS action kinds in one element, whose Kind picks the font size, height,
 * colours and press behaviour. createItems wraps the "CupertinoAction" skin in a BoxLayoutItem and
 * relays its clicked() to pressed(). apply sets the skin's look from the attributes and the theme
 * and swaps in an error box for an empty sheet action; setContent hosts the optional "content"
 * child inside the skin's "holder" item. pressed sends "click" and, for a context-menu entry, then
 * closes the topmost overlay.
 */
#include "ui/controls/dialogs/cupertino_action_control.h"

#include "core/decode/colors.h"
#include "core/util/log.h"
#include "ui/element/named_children.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"
#include "ui/interaction/button_look.h"
#include "ui/items/qt_values.h"
#include "ui/layout/box_layout.h"
#include "ui/overlay/overlay_layer.h"
#include "ui/style/icon_glyph.h"
#include "ui/style/theme_object.h"

#include <set>

namespace kelvane::ui {
namespace {

constexpr double kDialogFontSize = 17;  // iOS alert and context-menu actions
constexpr double kSheetFontSize = 20;   // iOS action sheet buttons
constexpr double kSheetMinHeight = 57;
constexpr double kMenuMinHeight = 44;
constexpr float kDisabledAlpha = 0.38f;
constexpr float kHighlightAlpha = 0.12f;

// Copies the colour and replaces its alpha, whatever alpha it had before.
QColor withAlpha(Color c, float alpha)
{
    QColor q = toQColor(c);
    q.setAlphaF(alpha);
    return q;
}

} // namespace

CupertinoActionControl::CupertinoActionControl(ElementContext& context, std::string id, ControlElement* parent, Kind kind)
    : ControlElement(context, std::move(id), parent), m_kind(kind)
{
}

CupertinoActionControl::~CupertinoActionControl()
{
    // Focus handling goes first; then the relays on the skin, whose callbacks hold this element,
    // are deleted so that none fires after it is gone.
    m_focus.reset();
    if (m_skin)
        qDeleteAll(m_skin->findChildren<SignalRelay*>(Qt::FindDirectChildrenOnly));
}

QQuickItem* CupertinoActionControl::createItems(QQuickItem* parentItem)
{
    m_box = new BoxLayoutItem(parentItem);
    m_skin = context().createStyleItem(QStringLiteral("CupertinoAction"), m_box);
    // Without a skin the box is returned empty, and apply then does nothing.
    if (!m_skin)
        return m_box;
    m_box->setChild(m_skin);
    SignalRelay::connect(m_skin, "clicked()", [this] { pressed(); });
    m_focus = std::make_unique<ControlFocus>(m_skin, [](bool) {});
    return m_box;
}

void CupertinoActionControl::apply(const ControlViewModel& viewModel)
{
    if (!m_skin)
        return;
    const Control& c = *viewModel.control;
    const ControlPtr content = visibleChildNamed(viewModel.children, "content");
    const std::string text = c.attrString("text", "");
    if (m_kind == Kind::sheet) {
        // A sheet action needs text or visible content; without either, the error box replaces the
        // skin as the box's child until a later apply restores it.
        if (!content && text.empty()) {
            m_showingError = true;
            if (!m_errorBox)
                m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
            setSkinProperty(m_errorBox, "message",
                            QStringLiteral("CupertinoActionSheetAction must have at minimum text or (visible) content provided"));
            setSkinProperty(m_errorBox, "description", QString());
            m_errorBox->setVisible(true);
            m_skin->setVisible(false);
            m_box->setChild(m_errorBox);
            return;
        }
        // It is drawn as a sheet's button wherever it stands; out of a sheet that is worth a line.
        static std::set<std::string> reported;
        if (parentElement() && parentElement()->control() && parentElement()->type() != "cupertinoactionsheet" &&
            reported.insert(id()).second)
            log::error("CupertinoActionSheetAction " + id() + " stands outside a CupertinoActionSheet");
    }
    // Puts the skin back in the box after an earlier error.
    if (m_showingError) {
        m_showingError = false;
        m_errorBox->setVisible(false);
        m_skin->setVisible(true);
        m_box->setChild(m_skin);
    }
    const bool disabled = isDisabled();
    const bool destructive = c.attrBool("isDestructiveAction", false);
    // A destructive action uses the error colour in every kind; otherwise dialog and sheet actions
    // use the Cupertino primary and a context-menu entry uses onSurface. A disabled action
    // overrides both with onSurface at 0.38.
    QColor label = destructive ? toQColor(themeRole(*this, ColorRole::error)) : themeObject()->cupertinoPrimary();
    if (m_kind == Kind::contextMenu && !destructive)
        label = toQColor(themeRole(*this, ColorRole::onSurface));
    setSkinProperty(m_skin, "labelColor", disabled ? withAlpha(themeRole(*this, ColorRole::onSurface), kDisabledAlpha) : label);
    setSkinProperty(m_skin, "highlightColor", withAlpha(themeRole(*this, ColorRole::onSurface), kHighlightAlpha));
    setSkinProperty(m_skin, "separatorColor", toQColor(themeRole(*this, ColorRole::outlineVariant)));
    setSkinProperty(m_skin, "isDefault", c.attrBool("isDefaultAction", false));
    setSkinProperty(m_skin, "text", QString::fromStdString(text));
    // Sheet actions get size 20 and height 57; dialog and context-menu actions get size 17 and
    // height 44.
    setSkinProperty(m_skin, "fontSize", m_kind == Kind::sheet ? kSheetFontSize : kDialogFontSize);
    setSkinProperty(m_skin, "minHeight", m_kind == Kind::sheet ? kSheetMinHeight : kMenuMinHeight);
    setSkinProperty(m_skin, "leadingAligned", m_kind == Kind::contextMenu);
    // Only a context-menu entry reads "trailingIcon"; the other kinds get an empty icon.
    const auto icon = m_kind == Kind::contextMenu ? iconAttribute(c, "trailingIcon") : std::nullopt;
    setSkinProperty(m_skin, "iconText", icon ? icon->text : QString());
    setSkinProperty(m_skin, "iconFamily", icon ? icon->family : QString());
    // A disabled dialog action has no press handler; the others stay pressable and send nothing.
    setSkinProperty(m_skin, "interactive", !disabled);
    m_skin->setEnabled(!(disabled && m_kind == Kind::dialog));
    setContent(content);
    m_focus->apply(c);
}

void CupertinoActionControl::setContent(const ControlPtr& content)
{
    // The content box is made the first time content appears, inside the skin's "holder" item, and
    // is kept afterwards.
    if (content && !m_contentBox) {
        auto* holder = m_skin->property("holder").value<QQuickItem*>();
        m_contentBox = new BoxLayoutItem(holder);
        m_contentBox->setAlignment(BoxLayoutItem::Align{0, 0});
        // The box follows the holder's size, while the holder's implicit size follows the box
        // below.
        QObject::connect(holder, &QQuickItem::widthChanged, m_contentBox, [box = m_contentBox, holder] { box->setWidth(holder->width()); });
        QObject::connect(holder, &QQuickItem::heightChanged, m_contentBox, [box = m_contentBox, holder] { box->setHeight(holder->height()); });
        m_contentBox->setSize(holder->size());
        // The holder takes the content's natural size so that the button measures it.
        QObject::connect(m_contentBox, &QQuickItem::implicitWidthChanged, holder, [box = m_contentBox, holder] { holder->setImplicitWidth(box->implicitWidth()); });
        QObject::connect(m_contentBox, &QQuickItem::implicitHeightChanged, holder, [box = m_contentBox, holder] { holder->setImplicitHeight(box->implicitHeight()); });
    }
    setSkinProperty(m_skin, "hasContent", content != nullptr);
    // Content has never been shown, so there is nothing to reconcile.
    if (!m_contentBox)
        return;
    // Zero or one child, so the element of removed content is dropped and the box is left empty.
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_contentBox);
    m_contentBox->setChild(children.empty() ? nullptr : children.front()->item());
}

void CupertinoActionControl::pressed()
{
    // Checked here because disabled sheet and menu actions stay enabled and still deliver clicks.
    if (!control() || isDisabled())
        return;
    sendEvent("click");
    // The menu closes after the event, so "click" is sent while the menu is still open.
    if (m_kind == Kind::contextMenu)
        if (OverlayLayer* layer = OverlayLayer::of(*this))
            layer->closeTopmost(OverlayLayer::CloseReason::chosen);
}

} // namespace kelvane::ui
