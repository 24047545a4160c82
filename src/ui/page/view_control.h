#pragma once
// "view": one screen of the page's navigator — a scaffold with an app bar, a padded scrolling
// content column, bottom navigation, a floating button and two drawers, picked from the view's
// children by type and name. It keeps the drawers in step with their "open" attributes and asks
// the Python side before a back navigation leaves it when "onConfirmPop" is set.

#include "ui/controls/layout/scrollable.h"
#include "ui/element/control_element.h"
#include "ui/page/scaffold_item.h"
#include "ui/page/slot_elements.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace kelvane::ui {

class BoxLayoutItem;
class FlexLayoutItem;

// The children of a view or pagelet sorted into the scaffold's slots (ids of visible records).
struct ScaffoldSlots {
    ControlPtr appBar;          // the Material app bar, built as the app bar kind
    ControlPtr cupertinoAppBar; // used when there is no Material one
    ControlPtr bottomBar;       // the navigation bar, else the bottom app bar
    ControlPtr fab;
    ControlPtr startDrawer, endDrawer;
    ControlPtr bottomSheet;       // pagelets only
    std::vector<ControlPtr> content;
};

// A view's children: slots by type and name (the last match wins), any other child is content.
[[nodiscard]] ScaffoldSlots sortViewChildren(const std::vector<ControlPtr>& children);

// Opens and closes a scaffold's drawers as their "open" attributes say, and tells the Python side
// when the user closed one ("open" set to "false", then "dismiss"). The "opened by the program"
// flags live in a record's client-side state map, so they survive rebuilds.
class DrawerSync {
public:
    DrawerSync(ScaffoldItem& scaffold, net::ControlBackend& backend);

    // The record whose state map holds the flags, and the drawer records; call on every build.
    void setRecords(ControlPtr flagsHolder, ControlPtr startDrawer, ControlPtr endDrawer);
    // Runs after the frame that showed the last build.
    void scheduleSync();

    static constexpr int kOpenDelayMs = 1; // opening waits for the other drawer to close

private:
    void sync();
    void syncOne(ScaffoldItem::Drawer which);
    bool flag(ScaffoldItem::Drawer which) const;
    void setFlag(ScaffoldItem::Drawer which, bool on);
    void dismiss(const ControlPtr& drawer);
    void onDrawerChanged(ScaffoldItem::Drawer which, bool open);

    ScaffoldItem& m_scaffold;
    net::ControlBackend& m_backend;
    ControlPtr m_holder, m_start, m_end;
    QTimer m_syncTimer;
    bool m_openPending[2] = {false, false}; // an open waiting for its delay is not a close by the user
};

// Gives `scaffold` the shade drawn behind an open drawer.
void addDrawerScrim(ElementContext& context, ScaffoldItem& scaffold);

class ViewControl final : public ControlElement {
public:
    ViewControl(ElementContext& context, std::string id, ControlElement* parent);
    ~ViewControl() override;

    [[nodiscard]] FlexLayoutItem* content() const { return m_column; }
    [[nodiscard]] ScaffoldItem* scaffold() const { return m_scaffold; }
    // The page's iOS-style design, which reaches the view (and its QML, as `theme.cupertino`)
    // through the shell's theme object.
    [[nodiscard]] bool cupertinoDesign() const;
    // The element in one of the scaffold's slots (app bar, bottom bar, button, drawers), or nullptr.
    [[nodiscard]] ControlElement* slotElement(const std::string& id) const { return m_slots.element(id); }
    // The elements in the slots, in no particular order.
    [[nodiscard]] std::vector<ControlElement*> slotElements() const { return m_slots.all(); }

    // The navigator asks before leaving this view by a back navigation. `pop` removes the view
    // from the navigator; `isFirst` says whether it is the bottom view (then nothing is left to pop).
    void attemptBack(bool isFirst, std::function<void()> pop);
    // A pending confirmation, while the Python side has not answered.
    [[nodiscard]] bool awaitingConfirmation() const { return m_pendingPop != nullptr; }

    static constexpr int kConfirmPopTimeoutMs = 300 * 1000;
    static constexpr double kDefaultToolbarHeight = 56;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    void applyDecorations(const Control& c);
    void onMethod(const std::string& name, const MethodArguments& arguments, MethodReply reply);
    void completePop(bool shouldPop);

    struct PendingPop {
        bool isFirst = false;
        std::function<void()> pop;
        QTimer timeout;
    };

    QQuickItem* m_background = nullptr;
    QQuickItem* m_decoration = nullptr;
    QQuickItem* m_foregroundDecoration = nullptr;
    ScaffoldItem* m_scaffold = nullptr;
    BoxLayoutItem* m_box = nullptr;
    FlexLayoutItem* m_column = nullptr;
    Scrollable m_scrollable;
    std::unique_ptr<DrawerSync> m_drawers;
    std::unique_ptr<PendingPop> m_pendingPop;
    SlotElements m_slots{context(), this};
};

} // namespace kelvane::ui
