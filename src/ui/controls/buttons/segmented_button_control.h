#pragma once
// "segmentedbutton": a Material 3 row (or column) of connected segments with single or multiple
// selection. Segments are the visible children named "segment" (each with a "value" and its own
// "icon" and "label" controls); "selected" is the JSON list of the selected values, compared as
// text. A change writes "selected" back and sends "change" with the same list. "style" is a button
// style resolved per segment for its own states (hovered, pressed, focused, selected, disabled);
// a segment's "tooltip" shows while it is enabled.

#include "core/style/button_style.h"
#include "ui/controls/buttons/segmented_control_base.h"

#include <QPointer>

#include <string>
#include <vector>

namespace kelvane::ui {

class SegmentedButtonControl final : public SegmentedControlBase {
public:
    using SegmentedControlBase::SegmentedControlBase;
    ~SegmentedButtonControl() override;


protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    void segmentPressed(std::size_t index);
    // Resolves the look of segment `index` for its states and hands it to its skin.
    void drawSegment(std::size_t index);

    std::vector<std::string> m_values;   // of the segments shown, in order
    std::vector<std::string> m_selected; // as the record says, in its order
    bool m_multiple = false;
    bool m_allowEmpty = false;
    std::optional<ButtonStyle> m_style;
    std::vector<QPointer<QQuickItem>> m_tooltips; // one slot per segment
};

} // namespace kelvane::ui
