#pragma once
// The overlay layer of a page: one item above the page's views where pop-up content lives —
// menus, and the dialogs, sheets, snack bars, dropdown and autocomplete lists, date pickers and
// context menus of other families. It
//   - places a pop-up beside its anchor (popup_placement.h), again when the layer's size changes;
//   - closes the topmost pop-up on a press outside it (the press goes no further) or on Escape,
//     telling its owner why;
//   - moves keyboard focus into a pop-up when it opens and back to where it was when it closes;
//   - stacks pop-ups: a sub-menu opens over its menu, and closing a pop-up closes those above it;
//   - gives a modal route (a dialog, a sheet) its barrier: coloured or clear, it takes every press
//     outside the route, which closes the route only while it is dismissible, and Escape likewise;
//     a route that traps focus keeps Tab and Shift+Tab inside it;
//   - shows toasts (snack bars, banners) beside the page's content: they take no focus, let
//     presses outside them through to the page, are not stacked and stand under the routes;
//   - lets a closed pop-up leave with its owner's exit animation: it stays where it was, taking no
//     presses, hover, keys or focus, until the owner says it is gone or opens it again.
//
// Usage: OverlayLayer::of(element) finds (or makes) the layer of the element's page; open() takes
// the content item (the layer owns it until the pop-up closes, then hands it back to `closed`,
// which may keep or delete it) and returns the pop-up's handle.

#include "ui/overlay/popup_placement.h"

#include <QColor>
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
    // Whether a point of the layer lies on one of the pop-ups' frames.
    [[nodiscard]] bool framesContain(const QPointF& point) const;

    // popped: the page popped it (Back, or a route opening from below it); it closes even when not
    // dismissible.
    enum class CloseReason { outside, escape, chosen, closedByOwner, popped };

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
        // The owner places the frame (a dialog centred in the window, a sheet at its bottom edge):
        // given the content's natural size and the layer's size, the frame's rectangle in the
        // layer. Unset: beside the anchor.
        std::function<QRectF(const QSizeF& natural, const QSizeF& layer)> frameRect;
        // Presses outside and Escape close the pop-up; false: they are taken and do nothing.
        bool dismissible = true;
        // The barrier's colour (under the pop-up, over everything else); clear by default.
        QColor barrierColor = Qt::transparent;
        // Tab and Shift+Tab go round the pop-up's items only.
        bool trapFocus = false;
        // A toast: see above.
        bool toast = false;
        // How the pop-up leaves once closed (unset: at once). The layer keeps its frame where it
        // was, inert, under the routes, and calls `leave(content, done)` after `closed`; the owner
        // animates the content and calls `done` (any number of times, from anywhere) when it is
        // gone. The content comes out of the frame then — or as soon as the owner opens it again
        // or gives it another parent — and the frame goes. `closed` still gets the content at
        // once, in its frame.
        std::function<void(QQuickItem* content, std::function<void()> done)> leave;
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
    // The routes open (toasts not counted).
    [[nodiscard]] int depth() const;
    // The topmost route's handle, or 0 when there is none.
    [[nodiscard]] int topmost() const;
    // The route whose frame holds `item`, or 0.
    [[nodiscard]] int routeOf(const QQuickItem* item) const;
    // The barrier under the route `handle`, for tests; nullptr for a toast.
    [[nodiscard]] QQuickItem* barrier(int handle) const;
    // The frame holding the pop-up's content, for tests.
    [[nodiscard]] QQuickItem* frame(int handle) const;
    // The pop-ups closed but still leaving.
    [[nodiscard]] int leaving() const { return int(m_leaving.size()); }

    // Closes the topmost route when it is dismissible (a press outside, Escape, Back), or
    // whatever it is (the owner asks). Returns whether one closed.
    bool closeTopmost(CloseReason reason);
    // Tab inside a route that traps focus: the next (or previous) item of the route's chain.
    void moveFocusInside(int handle, bool forward);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Tab is the focused item's own business in Qt Quick (it moves focus before the key goes up
    // to the route's frame): a route that keeps focus inside takes it at the window first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Entry {
        int handle;
        PopupFrame* frame;
        Popup popup;
        QPointer<QQuickItem> returnFocus;
        QQuickItem* barrier = nullptr;
    };
    void closeEntry(std::size_t index, CloseReason reason);
    // The end of a closed pop-up's exit: its content out of the frame, the frame gone.
    void finishLeaving(PopupFrame* frame);
    [[nodiscard]] Entry* topmostRoute();
    void restack();
    void place(Entry& entry);
    void updateInput();

    std::vector<Entry> m_popups; // bottom to top
    std::vector<QPointer<PopupFrame>> m_leaving; // closed, their content still on its way out
    int m_nextHandle = 1;
    QPointer<QQuickWindow> m_filtered; // the window whose keys the layer watches
};

} // namespace kelvane::ui
