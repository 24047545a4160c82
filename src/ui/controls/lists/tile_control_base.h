#pragma once
// What the list tile and the iOS-style list tile share: a skin with one holder per child slot
// ("leadingHolder", "titleHolder", …) where the slots' controls are placed, the tap handler
// ("toggleInputs", "url", "onclick", in that order), the tile-click notifier the inputs inside
// listen to, and the look the slots' texts and icons take from the tile.

#include "ui/interaction/list_tile_clicks.h"
#include "ui/element/child_look.h"
#include "ui/element/control_element.h"

#include <QPointer>

#include <map>
#include <string>
#include <vector>

namespace kelvane::ui {

class BoxLayoutItem;

class TileControlBase : public ControlElement, public ListTileClicksCarrier, public ChildLookProvider {
public:
    TileControlBase(ElementContext& context, std::string id, ControlElement* parent);
    ~TileControlBase() override;

    // The skin, for tests; the button that takes the taps is the skin itself or its "button".
    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    [[nodiscard]] QQuickItem* button() const { return m_button; }
    // Whether a tap does anything: enabled, and "onclick", "toggleInputs" or "url" set.
    [[nodiscard]] bool tappable() const { return m_tappable; }
    [[nodiscard]] ListTileClickNotifier* carriedClicks() const override;
    [[nodiscard]] std::optional<ChildLook> childLook(const ControlElement& child) const override;

protected:
    struct Slot {
        const char* name;   // the children's "n"
        const char* holder; // the skin's holder property
    };
    [[nodiscard]] virtual QString skinName() const = 0;
    [[nodiscard]] virtual std::vector<Slot> tileSlots() const = 0;
    // The look the controls of each slot take (by slot name), worked out before they apply.
    [[nodiscard]] virtual std::map<std::string, ChildLook> slotLooks(const ControlViewModel& viewModel) const = 0;
    // The kind's own attributes and look, after the slots are placed.
    virtual void applyKind(const ControlViewModel& viewModel) = 0;
    // What the kind does once the skin exists (focus, long press).
    virtual void skinCreated() {}
    // Whether the enabled tile reacts to taps, and what a tap does.
    [[nodiscard]] virtual bool reactsToTaps(const Control& c) const;
    [[nodiscard]] virtual bool takesLongPress(const Control&) const { return false; }
    virtual void tapped();
    // Children shown besides the slots (an expansion tile's controls), reconciled with them, and
    // where they go once reconciled.
    [[nodiscard]] virtual std::vector<ControlPtr> otherChildren(const ControlViewModel&) const { return {}; }
    virtual void placeOtherChildren(const std::vector<ControlElement*>&) {}

    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

    // The slot controls placed now, by slot name.
    [[nodiscard]] bool hasSlot(const std::string& name) const { return m_slotOf.count(name) > 0; }
    // Hands the tap to the inputs inside, when "toggleInputs" says so.
    void notifyInputs();

    // Shows an error box in the skin's place (nullopt: the skin again); the children go.
    void showError(const std::optional<std::string>& message);
    [[nodiscard]] QQuickItem* errorBox() const { return m_showingError ? m_errorBox : nullptr; }
    [[nodiscard]] QQuickItem* stash() const { return m_stash; }

    QQuickItem* m_skin = nullptr;
    QQuickItem* m_button = nullptr;
    std::map<std::string, BoxLayoutItem*> m_slotBoxes;

private:
    BoxLayoutItem* m_box = nullptr;
    QQuickItem* m_stash = nullptr;
    QQuickItem* m_errorBox = nullptr;
    bool m_showingError = false;
    std::map<std::string, std::string> m_slotOf;     // slot name -> child id shown there
    std::map<std::string, std::string> m_slotByChild; // child id -> slot name
    std::map<std::string, ChildLook> m_looks;         // slot name -> look
    ListTileClickNotifier* m_clicks = nullptr;
    bool m_toggleInputs = false;
    bool m_tappable = false;
};

} // namespace kelvane::ui
