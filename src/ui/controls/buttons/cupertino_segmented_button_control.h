#pragma once
// "cupertinosegmentedbutton": the iOS-style segmented control; every visible child is one
// segment, keyed by its position. Choosing a segment writes "selectedIndex" back, sends "change"
// with the index and shows it at once. The sliding form (cupertino_sliding_segmented_button_control.h)
// shares it. Texts and icons in the segments take the segment's colour: the selected segment's in
// the unselected colour (white on the tint), the others' in the selected colour, the disabled
// ones' in "disabledTextColor"; on the sliding track, the label colour.

#include "ui/controls/buttons/segmented_control_base.h"
#include "ui/element/child_look.h"

#include <QColor>
#include <QPointer>

#include <optional>
#include <vector>

namespace kelvane::ui {

class CupertinoSegmentedButtonControl : public SegmentedControlBase, public ChildLookProvider {
public:
    using SegmentedControlBase::SegmentedControlBase;
    ~CupertinoSegmentedButtonControl() override;

    [[nodiscard]] std::optional<long long> shownIndex() const { return m_shownIndex; }
    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    [[nodiscard]] std::optional<ChildLook> childLook(const ControlElement& child) const override;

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
    // The colour of the segment at `index`'s content as shown now.
    [[nodiscard]] std::optional<Color> contentColor(std::size_t index) const;
    // contentColor of every segment built so far.
    [[nodiscard]] std::vector<std::optional<Color>> segmentLooks() const;

    std::optional<long long> m_shownIndex;
    QColor m_selectedColor;
    QColor m_unselectedColor;
    std::optional<Color> m_disabledTextColor;
    Color m_labelColor;
    bool m_disabled = false;
};

} // namespace kelvane::ui
