#pragma once
// The overlay layer of a page: one item above the page's views where pop-up content lives —
// menus, and the dialogs, sheets, snack bars, dropdown and autocomplete lists, date pickers and
// context menus of other families. It
//   - places a pop-up beside its anchor (popup_placement.h), again when the layer's size changes;
//   - closes the topmost pop-up on a press outside it (the press goes no further) or on Escape,
//     telling its owner why;
//   - moves keyboard focus into a pop-up when it opens and back to where it was when it closes;
//   - stacks pop-ups: a sub-menu opens over its menu, and closing a pop-up closes those above it.
//
// Usage: OverlayLayer::of(element) finds (or makes) the layer of the element's page; open() takes
// the content item (the layer owns it until the pop-up closes, then hands it back to `closed`,
// which may keep or delete it) and returns the pop-up's handle.

#include "ui/overlay/popup_placement.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <vector>

namespace kelvane::ui {

class ControlElement;
class PopupFrame;

class OverlayLayer final : public QQuickItem {
    Q_OBJECT
public:
    enum class CloseReason { outside, escape, chosen, closedByOwner };

    struct Popup {
        QQuickItem* content = nullptr;
        QRectF anchor; // in scene coordinates
        PopupPlacement placement;
        double margin = 8; // kept free at the window's edges
        // Whether focus moves into the pop-up (and back on close). A list that only offers
        // choices to the field under it (suggestions) leaves focus in the field, which passes it
        // the keys; Escape then is the field's to handle.
        bool takeFocus = true;
        // Called once when the pop-up closes, with the content (reparented to no item).
        std::function<void(CloseReason, QQuickItem* content)> closed;
    };

    // The layer of the page that `element` belongs to (the root of its element tree), made on
    // first use above everything else on that page. O(depth).
    static OverlayLayer* of(const ControlElement& element);

    explicit OverlayLayer(QQuickItem* page);
    ~OverlayLayer() override;

    // Opens a pop-up over those already open; returns its handle (never 0).
    int open(Popup popup);
    // Closes the pop-up `handle` and every pop-up stacked above it, topmost first.
    void close(int handle, CloseReason reason = CloseReason::closedByOwner);
    // Places the pop-up again (its anchor moved or its content changed size).
    void reposition(int handle, const QRectF& anchor);
    [[nodiscard]] bool isOpen(int handle) const;
    [[nodiscard]] int depth() const { return int(m_popups.size()); }
    // The frame holding the pop-up's content, for tests.
    [[nodiscard]] QQuickItem* frame(int handle) const;

    // The frames forward what they do not handle themselves.
    void closeTopmost(CloseReason reason);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Entry {
        int handle;
        PopupFrame* frame;
        Popup popup;
        QPointer<QQuickItem> returnFocus;
    };
    void place(Entry& entry);
    void updateInput();

    std::vector<Entry> m_popups; // bottom to top
    int m_nextHandle = 1;
};

} // namespace kelvane::ui
