/*
 * A pressable Qt Quick item that builds a button's face from child items over a ButtonSurfaceItem
 * sized to it. The face is either an icon glyph and a plain-text label laid out in the padded box,
 * or a caller-supplied content item inside a clipping box. Keyboard (Space, Return, Enter), mouse,
 * hover and focus events drive its hovered, pressed and visual-focus flags, and each change,
 * press, release, long press and click is reported to the listener when one is set. Setters that
 * affect size recompute the implicit size and request a polish, and updatePolish places the
 * children. The label and glyph are created only once they first get non-empty text.
 */
#include "ui/items/button_item.h"

#include "ui/items/button_surface_item.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>
#include <QTimerEvent>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquicktext_p.h>

#include <algorithm>

namespace kelvane::ui {
namespace {

// The keyboard's focus draws the ring; a click's, a program's or the window's does not.
bool isKeyFocusReason(Qt::FocusReason reason)
{
    // Only Tab, Backtab and shortcut focus count; a mouse, pop-up, window or program reason gives
    // active focus without the ring.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// The holder of a content control: its implicit size is its first child's, and the button hears
// when that changes.
class ContentHolder final : public QQuickItem {
public:
    ContentHolder(QQuickItem* parent, std::function<void()> changed) : QQuickItem(parent), m_changed(std::move(changed)) {}

    [[nodiscard]] QQuickItem* box() const
    {
        const auto children = childItems();
        return children.isEmpty() ? nullptr : children.front();
    }

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override
    {
        QQuickItem::itemChange(change, data);
        // Each added child's implicit size is watched and reported at once, although box()
        // measures only the first child.
        if (change == ItemChildAddedChange) {
            connect(data.item, &QQuickItem::implicitWidthChanged, this, [this] { m_changed(); });
            connect(data.item, &QQuickItem::implicitHeightChanged, this, [this] { m_changed(); });
            m_changed();
        } else if (change == ItemChildRemovedChange) {
            // Removing a child drops every connection from that child to this holder, then reports
            // the change.
            disconnect(data.item, nullptr, this, nullptr);
            m_changed();
        }
    }

private:
    std::function<void()> m_changed;
};

} // namespace

ButtonItem::ButtonItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Joins the Tab chain, only the left button presses it, and hover events drive the hovered
    // state.
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    // The surface is created first, so it is the first child and stacks below the label, glyph and
    // clip box added later.
    m_surface = new ButtonSurfaceItem(this);
    // A button to a screen reader, named by its label.
    if (auto* node = qobject_cast<QQuickAccessibleAttached*>(qmlAttachedPropertiesObject<QQuickAccessibleAttached>(this, true)))
        node->setRole(QAccessible::Button);
    updateImplicitSize();
}

ButtonItem::~ButtonItem() = default;

// Unlike statesOf, reads the item's own flags; a plain button never reports selected.
ControlStates ButtonItem::states() const
{
    ControlStates s;
    if (m_hovered)
        s = s.with(ControlState::hovered);
    if (m_pressed)
        s = s.with(ControlState::pressed);
    if (hasVisualFocus())
        s = s.with(ControlState::focused);
    if (!isEnabled())
        s = s.with(ControlState::disabled);
    return s;
}

// Visual focus needs active focus and a keyboard reason for the last focus change, so clicking a
// button focuses it without a ring.
bool ButtonItem::hasVisualFocus() const { return hasActiveFocus() && isKeyFocusReason(m_focusReason); }

void ButtonItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The label is made on the first non-empty text, taking the font and colour stored so far;
    // from then on it is kept and only hidden when the text becomes empty.
    if (!m_label && !text.isEmpty()) {
        m_label = new QQuickText(this);
        m_label->setTextFormat(QQuickText::PlainText);
        m_label->setElideMode(QQuickText::ElideRight);
        m_label->setFont(m_font);
        m_label->setColor(m_labelColor);
    }
    if (m_label) {
        m_label->setText(text);
        m_label->setVisible(!text.isEmpty() && !m_hasContent);
    }
    // The screen reader's name follows the label text, an empty text included.
    if (auto* node = QQuickAccessibleAttached::attachedProperties(this))
        node->setName(text);
    updateImplicitSize();
}

void ButtonItem::setIcon(const QString& text, const QString& family)
{
    if (text == m_iconText && family == m_iconFamily)
        return;
    m_iconText = text;
    m_iconFamily = family;
    if (!m_glyph && !text.isEmpty()) {
        m_glyph = new QQuickText(this);
        m_glyph->setHAlign(QQuickText::AlignHCenter);
        m_glyph->setVAlign(QQuickText::AlignVCenter);
        m_glyph->setColor(m_iconColor);
    }
    if (m_glyph) {
        QFont font(family);
        // The pixel size is truncated to an integer and kept at least 1, since a font needs a
        // positive pixel size: an icon size of 0.5 gives 1, and 24.7 gives 24.
        font.setPixelSize(std::max(1, int(m_iconSize)));
        m_glyph->setFont(font);
        m_glyph->setText(text);
        m_glyph->setSize(QSizeF(m_iconSize, m_iconSize));
        m_glyph->setVisible(!text.isEmpty() && !m_hasContent);
    }
    updateImplicitSize();
}

void ButtonItem::setIconSize(double size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    if (m_glyph) {
        // Keeps the glyph's family and changes only its pixel size and its square box.
        QFont font = m_glyph->font();
        font.setPixelSize(std::max(1, int(size)));
        m_glyph->setFont(font);
        m_glyph->setSize(QSizeF(size, size));
    }
    updateImplicitSize();
}

void ButtonItem::setLabelColor(const QColor& color)
{
    // Colours do not change the size, so no implicit-size update is needed.
    m_labelColor = color;
    if (m_label)
        m_label->setColor(color);
}

void ButtonItem::setIconColor(const QColor& color)
{
    m_iconColor = color;
    if (m_glyph)
        m_glyph->setColor(color);
}

void ButtonItem::setFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    // Only the label depends on the font, so the size is recomputed only when the label exists.
    if (m_label) {
        m_label->setFont(font);
        updateImplicitSize();
    }
}

void ButtonItem::setPadding(double left, double top, double right, double bottom)
{
    if (left == m_padLeft && top == m_padTop && right == m_padRight && bottom == m_padBottom)
        return;
    m_padLeft = left;
    m_padTop = top;
    m_padRight = right;
    m_padBottom = bottom;
    updateImplicitSize();
}

void ButtonItem::setMinimumSize(double width, double height)
{
    if (width == m_minWidth && height == m_minHeight)
        return;
    m_minWidth = width;
    m_minHeight = height;
    updateImplicitSize();
}

void ButtonItem::setAlignment(double x, double y)
{
    if (x == m_alignX && y == m_alignY)
        return;
    m_alignX = x;
    m_alignY = y;
    // Alignment moves the row inside its box without changing the implicit size, so only a
    // relayout is needed; layoutFace maps -1 to the start, 0 to the centre and 1 to the end.
    polish();
}

void ButtonItem::setHasContent(bool hasContent)
{
    if (hasContent == m_hasContent)
        return;
    m_hasContent = hasContent;
    // The icon-and-label face and the content box are shown in turn, never together.
    if (m_label)
        m_label->setVisible(!hasContent && !m_text.isEmpty());
    if (m_glyph)
        m_glyph->setVisible(!hasContent && !m_iconText.isEmpty());
    if (m_clipBox)
        m_clipBox->setVisible(hasContent);
    updateImplicitSize();
}

QQuickItem* ButtonItem::clipper()
{
    // The clip box and its holder are made together on first request; the box covers the whole
    // button, and layoutFace insets the holder by the padding.
    if (!m_clipBox) {
        m_clipBox = new QQuickItem(this);
        m_clipBox->setClip(m_clipContent);
        m_clipBox->setVisible(m_hasContent);
        m_clipBox->setSize(size());
        m_holder = new ContentHolder(m_clipBox, [this] { updateImplicitSize(); });
        polish();
    }
    return m_clipBox;
}

QQuickItem* ButtonItem::holder()
{
    (void)clipper();
    return m_holder;
}

void ButtonItem::setClipContent(bool clips)
{
    m_clipContent = clips;
    if (m_clipBox)
        m_clipBox->setClip(clips);
}

// Clicks reach the listener only while the button is enabled; with no listener they are dropped.
void ButtonItem::activate()
{
    if (isEnabled() && m_listener)
        m_listener->skinClicked();
}

double ButtonItem::contentImplicitWidth() const
{
    if (m_hasContent) {
        // With a content item, the holder's first child alone gives the size; no holder or child
        // yet means 0.
        const QQuickItem* box = m_holder ? static_cast<ContentHolder*>(m_holder)->box() : nullptr;
        return box ? box->implicitWidth() : 0;
    }
    const bool icon = !m_iconText.isEmpty();
    const bool label = !m_text.isEmpty();
    // Icon and label share one row, with kSpacing only when both are present; m_label exists
    // whenever the text is non-empty, because setText creates it then.
    return (icon ? m_iconSize : 0) + (label ? m_label->implicitWidth() : 0) + (icon && label ? kSpacing : 0);
}

double ButtonItem::contentImplicitHeight() const
{
    if (m_hasContent) {
        const QQuickItem* box = m_holder ? static_cast<ContentHolder*>(m_holder)->box() : nullptr;
        return box ? box->implicitHeight() : 0;
    }
    return std::max(m_iconText.isEmpty() ? 0.0 : m_iconSize, m_label && !m_text.isEmpty() ? m_label->implicitHeight() : 0.0);
}

void ButtonItem::updateImplicitSize()
{
    // The padded content size, never below the minimum: content 40 wide with 24 of padding on each
    // side and a minimum of 64 gives max(64, 88) = 88.
    setImplicitSize(std::max(m_minWidth, contentImplicitWidth() + m_padLeft + m_padRight),
                    std::max(m_minHeight, contentImplicitHeight() + m_padTop + m_padBottom));
    polish();
}

void ButtonItem::updatePolish() { layoutFace(); }

void ButtonItem::layoutFace()
{
    const double w = width(), h = height();
    const double contentWidth = w - m_padLeft - m_padRight;
    const double contentHeight = h - m_padTop - m_padBottom;
    // The clip box fills the button and the holder fills the padded box; both are kept current
    // even while the box is hidden.
    if (m_clipBox) {
        m_clipBox->setSize(QSizeF(w, h));
        m_holder->setPosition(QPointF(m_padLeft, m_padTop));
        m_holder->setSize(QSizeF(contentWidth, contentHeight));
    }
    if (m_hasContent)
        return;
    // The row of icon and label, placed at the alignment in the padded box.
    const bool icon = !m_iconText.isEmpty();
    // Free width goes negative when the button is narrower than its content; unless alignX is -1,
    // the row then starts left of the padding.
    const double freeX = contentWidth - contentImplicitWidth();
    // With 100 px free, alignX 0 starts the row 50 px in, -1 at the padding, and 1 100 px in.
    double x = m_padLeft + freeX * (m_alignX + 1) / 2;
    if (icon) {
        m_glyph->setPosition(QPointF(x, m_padTop + (contentHeight - m_iconSize) * (m_alignY + 1) / 2));
        x += m_iconSize + kSpacing;
    }
    if (m_label && !m_text.isEmpty()) {
        const double labelHeight = m_label->implicitHeight();
        m_label->setPosition(QPointF(x, m_padTop + (contentHeight - labelHeight) * (m_alignY + 1) / 2));
        // The label is cut at the right padding edge, where its elide mode shortens a long text.
        m_label->setSize(QSizeF(std::min(m_label->implicitWidth(), m_padLeft + contentWidth - x), labelHeight));
    }
}

void ButtonItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size relays the face out; a pure move leaves the children as they are.
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_surface->setSize(newGeometry.size());
    layoutFace();
    if (m_listener)
        m_listener->skinResized();
}

// --- Input -----------------------------------------------------------------------------------

void ButtonItem::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit hoveredChanged();
    // Hover has its own notification in addition to the general state change.
    if (m_listener) {
        m_listener->skinHoverChanged();
        m_listener->skinStatesChanged();
    }
}

void ButtonItem::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit downChanged();
    if (m_listener)
        m_listener->skinStatesChanged();
}

void ButtonItem::setFocusReason(Qt::FocusReason reason)
{
    // Focus comes and goes before the item's active focus is reported changed: the ring follows
    // the reason's kind (a focus leaving by a pop-up after Tab brought it takes the ring along).
    const bool changed = isKeyFocusReason(reason) != isKeyFocusReason(m_focusReason);
    m_focusReason = reason;
    if (changed) {
        emit visualFocusChanged();
        if (m_listener)
            m_listener->skinStatesChanged();
    }
}

void ButtonItem::press(QPointF at)
{
    // Each press clears m_held, so a long press earlier cannot suppress this press's click.
    m_pressPoint = at;
    m_held = false;
    setPressed(true);
    if (m_listener)
        m_listener->skinPressed(at);
}

void ButtonItem::stopHold()
{
    if (m_holdTimer)
        killTimer(m_holdTimer);
    m_holdTimer = 0;
}

void ButtonItem::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Auto-repeats and a press already under way are ignored, but the key is still accepted;
        // the press lands at the button's centre, rounded.
        if (!event->isAutoRepeat() && !m_pressed) {
            m_keyPressed = true;
            press(QPointF(qRound(width() / 2), qRound(height() / 2)));
        }
        event->accept();
        return;
    // Return and Enter click at once, with no pressed state and no press or release sent to the
    // listener.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        activate();
        return;
    default:
        QQuickItem::keyPressEvent(event);
    }
}

void ButtonItem::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QQuickItem::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // A Space release with no Space press behind it, for instance after focus left in between, is
    // accepted and does nothing more.
    if (!m_keyPressed)
        return;
    m_keyPressed = false;
    setPressed(false);
    if (m_listener)
        m_listener->skinReleased();
    activate();
}

void ButtonItem::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A mouse press takes over from a Space press, so a later Space release will not click.
    m_keyPressed = false;
    press(event->position());
    stopHold();
    // Starts the long-press timer at the platform's press-and-hold interval, replacing any timer
    // still running.
    m_holdTimer = startTimer(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void ButtonItem::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // Off the button it is no longer down; back on, it is again.
    setPressed(contains(event->position()));
    // Moving further from the press point than the drag distance cancels the long press; moving
    // back does not restart it.
    if (m_holdTimer && QLineF(m_pressPoint, event->position()).length() > QGuiApplication::styleHints()->startDragDistance())
        stopHold();
}

void ButtonItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A click needs the pointer still on the button at release; releasing off the button only
    // releases.
    const bool wasPressed = m_pressed && contains(event->position());
    stopHold();
    setPressed(false);
    if (m_listener)
        m_listener->skinReleased();
    // A release after a long press is no click.
    if (wasPressed && !m_held)
        activate();
    m_held = false;
}

void ButtonItem::mouseUngrabEvent()
{
    // When another item takes the grab, a mouse press ends without a click, while a Space press is
    // left to its key release.
    stopHold();
    if (m_pressed && !m_keyPressed) {
        setPressed(false);
        if (m_listener)
            m_listener->skinReleased();
    }
}

void ButtonItem::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_holdTimer) {
        QQuickItem::timerEvent(event);
        return;
    }
    stopHold();
    // If the pointer has slid off, the hold expires without a long press, and a later release back
    // on the button still clicks.
    if (!m_pressed)
        return;
    // Marks the hold so that the coming release does not click.
    m_held = true;
    if (m_listener)
        m_listener->skinLongPressed();
}

void ButtonItem::hoverEnterEvent(QHoverEvent* event)
{
    // Hover counts only on an enabled button and inside its area as contains() reports it.
    setHovered(isEnabled() && contains(event->position()));
}

void ButtonItem::hoverMoveEvent(QHoverEvent* event)
{
    setHovered(isEnabled() && contains(event->position()));
}

void ButtonItem::hoverLeaveEvent(QHoverEvent*) { setHovered(false); }

void ButtonItem::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    // The reason is stored after the base handler has run.
    setFocusReason(event->reason());
}

void ButtonItem::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    // Focus gone, a Space held down lets go without a click.
    if (m_keyPressed) {
        m_keyPressed = false;
        setPressed(false);
        if (m_listener)
            m_listener->skinReleased();
    }
    setFocusReason(event->reason());
}

void ButtonItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemEnabledHasChanged) {
        // On disabling, every interaction flag is cleared directly, without hoveredChanged or
        // downChanged; the listener gets one state change for all of them.
        if (!data.boolValue) {
            stopHold();
            m_keyPressed = false;
            m_pressed = false;
            m_hovered = false;
        }
        if (m_listener)
            m_listener->skinStatesChanged();
    } else if (change == ItemActiveFocusHasChanged) {
        // Active focus is reported after the reason was stored, so a key reason means
        // hasVisualFocus just flipped along with the focus.
        if (isKeyFocusReason(m_focusReason)) {
            emit visualFocusChanged();
            if (m_listener)
                m_listener->skinStatesChanged();
        }
    }
}

} // namespace kelvane::ui
