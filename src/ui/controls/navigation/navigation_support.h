#pragma once
// Small pieces the navigation kinds share: child records by id, an icon from a slot or an
// attribute, optional colours for skins, a box that fills a skin's slot, and the selected index
// that the selection kinds (bars, rail, drawer, tabs) keep — taken over silently from
// "selectedIndex", changed by the user with the write-back first and "change" after it.

#include "core/app_state.h"
#include "core/control.h"
#include "core/value/color.h"
#include "ui/style/icon_glyph.h"

#include <QVariant>

#include <optional>
#include <string_view>
#include <vector>

class QQuickItem;

namespace kelvane::ui {

class BoxLayoutItem;
class ControlElement;

// The child records of `record` (in the state), visible or not. O(children).
[[nodiscard]] std::vector<ControlPtr> childRecords(const AppState& state, const Control& record);

// The glyph of the visible child named `slot` (an icon control, its attribute `childAttribute`),
// else the icon of the attribute `attribute`; nullopt when neither. O(children).
[[nodiscard]] std::optional<GlyphText> slotOrAttributeIcon(const AppState& state, const Control& record,
                                                           std::string_view slot, std::string_view attribute,
                                                           std::string_view childAttribute);

// An optional colour for a skin's `var` property: the colour, or undefined (the skin's default).
[[nodiscard]] QVariant optionalColor(const std::optional<Color>& color);

// A box that fills `holder` (a skin's slot item) and keeps its child at its natural size, centred:
// where a kind puts an element's item inside its skin. Made once per holder.
[[nodiscard]] BoxLayoutItem* fillingBox(QQuickItem* holder);

// The selected index a selection control keeps across builds.
class SelectedIndex {
public:
    // Takes the index attribute ("selectedIndex") over when it differs from the kept index
    // (nothing is sent). Absent: `absent` (nullopt: nothing selected). Out of 0…count-1 or not a
    // number: reported once and the kept index stays. O(1).
    void takeOver(const Control& record, std::string_view attribute, std::optional<int> absent, int count);
    // The user chose `index`: kept, written back as "selectedindex", then "change" is sent.
    // Choosing the kept index sends nothing. Returns whether it changed.
    bool choose(ControlElement& element, int index);

    [[nodiscard]] std::optional<int> value() const { return m_index; }
    [[nodiscard]] int valueOr(int fallback) const { return m_index.value_or(fallback); }

private:
    std::optional<int> m_index;
};

} // namespace kelvane::ui
