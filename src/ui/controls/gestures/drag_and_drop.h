#pragma once
// Dragging a payload between controls inside the window: the source's item that follows the
// pointer, and the drop areas it can be let go over. The drag lives in this process, on the UI
// thread; nothing goes through the platform's drag and drop (which would run an event loop of its
// own and carry the payload out of the window).

#include "ui/layout/box_layout.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <functional>
#include <string>
#include <vector>

namespace kelvane::ui::gestures {

// A place a drag can be let go over. Registered while it exists; the innermost area under the
// pointer is asked first, then the ones around it, until one accepts.
class DropAreaItem final : public BoxLayoutItem {
    Q_OBJECT
public:
    struct Handlers {
        // A payload came over the area: accept it or not.
        std::function<bool(const std::string& payload)> enter;
        // The accepted payload moved over the area, its feedback's top left now at `scene`.
        std::function<void(const std::string& payload, QPointF scene)> move;
        // It was let go over the area.
        std::function<void(const std::string& payload, QPointF scene)> drop;
        // It left the area, or was let go elsewhere.
        std::function<void(const std::string& payload)> leave;
    };

    explicit DropAreaItem(QQuickItem* parent = nullptr);
    ~DropAreaItem() override;
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    [[nodiscard]] const Handlers& handlers() const { return m_handlers; }

    // The areas of `window` under `scene`, innermost first. O(areas × depth).
    [[nodiscard]] static std::vector<DropAreaItem*> areasAt(const QQuickWindow* window, QPointF scene);

private:
    Handlers m_handlers;
};

// A picture of the dragged content, shown under the pointer when the app gives no feedback control.
class SnapshotItem final : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit SnapshotItem(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void setImage(QImage image);
    void paint(QPainter* painter) override;

private:
    QImage m_image;
};

// One drag over the drop areas: which of them the payload is over and which one took it.
class DragOverAreas {
public:
    explicit DragOverAreas(std::string payload) : m_payload(std::move(payload)) {}
    // The pointer is at `pointer`, the feedback's top left at `feedback` (both in the scene).
    void moveTo(const QQuickWindow* window, QPointF pointer, QPointF feedback);
    // Lets go: the accepting area under the pointer takes the payload. Returns whether one did.
    bool drop(QPointF feedback);
    // Ends without a drop: every area it was over hears that it left.
    void cancel();

private:
    struct Entered {
        QPointer<DropAreaItem> area;
        bool accepted = false;
    };
    std::string m_payload;
    std::vector<Entered> m_entered;
};

} // namespace kelvane::ui::gestures
