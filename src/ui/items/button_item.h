#pragma once
// A pressable button written as one C++ item instead of a Qt Quick Controls template: it takes
// keyboard focus by Tab (with the keyboard's visual focus, as the templates define it), presses
// with the left button, Space, Enter and Return, holds (the platform's press-and-hold delay),
// tracks the pointer hovering it, and tells one listener — the element — about each of these
// directly, with no signal connections. It draws its container on a ButtonSurfaceItem and its icon
// and label as two texts made only when shown; a content control goes in `holder()`, which is
// made on first use.
//
// The Material buttons are the most numerous controls on a page: a template button costs a
// QQuickControl (font and palette propagation), a content item, a loader and a dozen bindings per
// instance; this item costs its surface and its label.

#include "core/style/control_state.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QQuickItem>
#include <QString>

class QQuickText;

namespace kelvane::ui {

class ButtonSurfaceItem;

// What the element hears of a button.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void skinClicked() = 0;
    virtual void skinLongPressed() = 0;
    virtual void skinHoverChanged() = 0;
    virtual void skinStatesChanged() = 0;
    virtual void skinPressed(QPointF) {}
    virtual void skinReleased() {}
    virtual void skinResized() {}
};

class ButtonItem final : public QQuickItem {
    Q_OBJECT
    // Read by tests and by the screen reader's node, under the templates' names.
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool down READ isDown NOTIFY downChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString iconText READ iconText CONSTANT)
    Q_PROPERTY(QColor iconColor READ iconColor CONSTANT)
    Q_PROPERTY(QColor labelColor READ labelColor CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
public:
    explicit ButtonItem(QQuickItem* parent = nullptr);
    ~ButtonItem() override;

    // The listener must outlive the item or be unset first (nullptr).
    void setListener(ButtonListener* listener) { m_listener = listener; }
    [[nodiscard]] ButtonSurfaceItem* surface() const { return m_surface; }

    // The states the look is resolved for: hovered, pressed, focused (visually), disabled.
    [[nodiscard]] ControlStates states() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isDown() const { return m_pressed; }
    [[nodiscard]] bool hasVisualFocus() const;

    // The face: a label and an icon glyph (empty: none), laid out in a row at the alignment.
    void setText(const QString& text);
    [[nodiscard]] QString text() const { return m_text; }
    void setIcon(const QString& text, const QString& family);
    [[nodiscard]] QString iconText() const { return m_iconText; }
    void setIconSize(double size);
    void setLabelColor(const QColor& color);
    [[nodiscard]] QColor labelColor() const { return m_labelColor; }
    void setIconColor(const QColor& color);
    [[nodiscard]] QColor iconColor() const { return m_iconColor; }
    void setFont(const QFont& font);
    [[nodiscard]] QFont font() const { return m_font; }
    void setPadding(double left, double top, double right, double bottom);
    // The smallest size the button takes, whatever it shows.
    void setMinimumSize(double width, double height);
    // -1…1 on each axis; the centre by default.
    void setAlignment(double x, double y);

    // A content control instead of the label and icon: `holder()` is the button's box less its
    // padding, inside `clipper()`, the button's own box, which cuts what overflows when asked.
    void setHasContent(bool hasContent);
    [[nodiscard]] QQuickItem* holder();
    [[nodiscard]] QQuickItem* clipper();
    void setClipContent(bool clips);

    // What a screen reader's press does, and Enter: a click.
    Q_INVOKABLE void activate();

    static constexpr double kSpacing = 8; // between the icon and the label

signals:
    void hoveredChanged();
    void downChanged();
    void visualFocusChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void setFocusReason(Qt::FocusReason reason);
    void press(QPointF at);
    void stopHold();
    // The implicit size from what the face shows; the children's places at the next polish.
    void updateImplicitSize();
    [[nodiscard]] double contentImplicitWidth() const;
    [[nodiscard]] double contentImplicitHeight() const;
    void layoutFace();

    ButtonListener* m_listener = nullptr;
    ButtonSurfaceItem* m_surface = nullptr;
    QQuickText* m_label = nullptr; // made with the first text
    QQuickText* m_glyph = nullptr; // made with the first icon
    QQuickItem* m_clipBox = nullptr;
    QQuickItem* m_holder = nullptr;
    QString m_text;
    QString m_iconText;
    QString m_iconFamily;
    QColor m_labelColor = Qt::transparent;
    QColor m_iconColor = Qt::transparent;
    QFont m_font;
    double m_iconSize = 18;
    double m_padLeft = 0, m_padTop = 0, m_padRight = 0, m_padBottom = 0;
    double m_minWidth = 64, m_minHeight = 40; // the common buttons' smallest size
    double m_alignX = 0, m_alignY = 0;
    bool m_hasContent = false;
    bool m_clipContent = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_keyPressed = false; // by Space
    bool m_held = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    QPointF m_pressPoint;
    int m_holdTimer = 0;
};

} // namespace kelvane::ui
