#pragma once
// The element's ear on a template button skin: one receiver object per button for the signals the
// element listens to (click, long press, hover, the states, the press and its end), connected by
// index, and the states read through the skin's properties by index. The indices are looked up
// once per skin type, so a button costs one small object and no name look-ups after the first.

#include "core/style/control_state.h"
#include "ui/items/button_item.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QQuickItem;

namespace kelvane::ui {

// A template skin's signals reach the element as the C++ button's do.
using ButtonSkinListener = ButtonListener;

class ButtonSkinWatch final : public QObject {
    Q_OBJECT
public:
    // A child of `skin`: it goes with it. The listener must outlive it or delete it first.
    ButtonSkinWatch(QQuickItem* skin, ButtonSkinListener& listener);

    // hovered, pressed ("down"), focused ("visualFocus"), selected ("checked"), disabled.
    [[nodiscard]] ControlStates states() const;
    [[nodiscard]] bool hovered() const;
    [[nodiscard]] bool visualFocus() const;

public slots:
    void clicked() { m_listener.skinClicked(); }
    void pressAndHold() { m_listener.skinLongPressed(); }
    void hoveredChanged()
    {
        m_listener.skinHoverChanged();
        m_listener.skinStatesChanged();
    }
    void stateChanged() { m_listener.skinStatesChanged(); }
    void pressed();
    void released() { m_listener.skinReleased(); }

private:
    QQuickItem* m_skin;
    ButtonSkinListener& m_listener;
    const struct SkinIndices* m_indices;
};

} // namespace kelvane::ui
