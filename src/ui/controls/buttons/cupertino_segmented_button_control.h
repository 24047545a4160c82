#pragma once
// "cupertinosegmentedbutton": the iOS-style segmented control; every visible child is one
// segment, keyed by its position. Choosing a segment writes "selectedIndex" back, sends "change"
// with the index and shows it at once. The sliding form (cupertino_sliding_segmented_button_control.h)
// shares it.

#include "ui/element/control_element.h"

#include <QColor>
#include <QPointer>

#include <optional>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class EqualCellsItem;

class CupertinoSegmentedButtonControl : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~CupertinoSegmentedButtonControl() override;

    [[nodiscard]] std::vector<QQuickItem*> segments() const;
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    [[nodiscard]] std::optional<long long> shownIndex() const { return m_shownIndex; }
    [[nodiscard]] QQuickItem* skin() const { return m_skin; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    // The sliding form: a track and a moving thumb; the index shown is always the record's.
    [[nodiscard]] virtual bool sliding() const { return false; }
    [[nodiscard]] virtual const char* tooFewMessage() const
    {
        return "CupertinoSegmentedButton must have at minimum two visible controls";
    }

private:
    void segmentPressed(std::size_t index);
    void showSelection();
    void placeThumb();
    void showError(const char* message);

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    EqualCellsItem* m_cells = nullptr;
    QQuickItem* m_stash = nullptr;
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
    std::vector<QPointer<QQuickItem>> m_segments;
    std::optional<long long> m_shownIndex;
    QColor m_selectedColor;
    QColor m_unselectedColor;
};

} // namespace kelvane::ui
