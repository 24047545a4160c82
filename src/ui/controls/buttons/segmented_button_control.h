#pragma once
// "segmentedbutton": a Material 3 row (or column) of connected segments with single or multiple
// selection. Segments are the visible children named "segment" (each with a "value" and its own
// "icon" and "label" controls); "selected" is the JSON list of the selected values, compared as
// text. A change writes "selected" back and sends "change" with the same list.

#include "ui/element/control_element.h"

#include <QPointer>

#include <string>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;
class EqualCellsItem;

class SegmentedButtonControl final : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~SegmentedButtonControl() override;

    // The segments' skins in order, for tests; empty while the error box shows.
    [[nodiscard]] std::vector<QQuickItem*> segments() const;
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void showError(const std::string& message);
    void segmentPressed(std::size_t index);

    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_skin = nullptr;
    EqualCellsItem* m_cells = nullptr;
    QQuickItem* m_stash = nullptr; // where the segments' controls are reconciled before placing
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
    std::vector<QPointer<QQuickItem>> m_segments;
    std::vector<std::string> m_values;   // of the segments shown, in order
    std::vector<std::string> m_selected; // as the record says, in its order
    bool m_multiple = false;
    bool m_allowEmpty = false;
};

} // namespace kelvane::ui
