#pragma once
// "cupertinoslidingsegmentedbutton": the iOS-style sliding segmented control — the segments on a
// grey track with a thumb that slides to the chosen one. It reports a choice like the segmented
// control, but always shows the record's "selectedIndex".

#include "ui/controls/buttons/cupertino_segmented_button_control.h"

namespace kelvane::ui {

class CupertinoSlidingSegmentedButtonControl final : public CupertinoSegmentedButtonControl {
public:
    using CupertinoSegmentedButtonControl::CupertinoSegmentedButtonControl;

protected:
    [[nodiscard]] bool sliding() const override { return true; }
    [[nodiscard]] const char* tooFewMessage() const override
    {
        return "CupertinoSlidingSegmentedButton must have at minimum two visible controls";
    }
};

} // namespace kelvane::ui
