#pragma once
// "cupertinolisttile": the iOS-style list row — leading, title, subtitle, additional info and
// trailing — with the list tile's tap handler and tile-click sharing; "notched" gives the
// inset-grouped look. No long press and no focus events.

#include "ui/controls/lists/tile_control_base.h"

namespace kelvane::ui {

class CupertinoListTileControl : public TileControlBase {
public:
    using TileControlBase::TileControlBase;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoListTile"); }
    [[nodiscard]] std::vector<Slot> tileSlots() const override;
    [[nodiscard]] std::map<std::string, ChildLook> slotLooks(const ControlViewModel& viewModel) const override;
    void applyKind(const ControlViewModel& viewModel) override;
};

} // namespace kelvane::ui
