#pragma once
// What the Material and the iOS-style segmented controls share: a box holding the skin, whose
// equal cells take the segments; a hidden stash where the segments' child controls are reconciled
// before they are placed; and the error box shown in the skin's place while the record is wrong.

#include "ui/element/control_element.h"

#include <QPointer>
#include <QString>

#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class EqualCellsItem;

class SegmentedControlBase : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~SegmentedControlBase() override;

    // The segments' skins in order, for tests; empty while the error box shows.
    [[nodiscard]] std::vector<QQuickItem*> segments() const;
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }

protected:
    // Makes the box, the skin `skinName` with its cells, and the stash; returns the box.
    QQuickItem* createSegmentedItems(QQuickItem* parentItem, const QString& skinName);
    // Shows `message` in an error box in the skin's place, the segments' controls gone.
    void showError(const QString& message);
    // Puts the skin back after an error box, when the record is right again.
    void hideError();

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    EqualCellsItem* m_cells = nullptr;
    QQuickItem* m_stash = nullptr; // where the segments' controls are reconciled before placing
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
    std::vector<QPointer<QQuickItem>> m_segments;
};

} // namespace kelvane::ui
