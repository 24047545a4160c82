#pragma once
// "draggable": its content can be picked up and carried to a "dragtarget" of the same group. While
// it is carried, a feedback follows the pointer (the "content_feedback" child, else the content at
// half opacity) and the place it left shows "content_when_dragging" (else the content). It says
// when a drag starts ("dragStart") and when a target took it ("dragComplete").

#include "ui/element/control_element.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace kelvane::ui {

namespace gestures {
class DragOverAreas;
class FocusOutlineItem;
class SnapshotItem;
} // namespace gestures

class DragSourceItem;

class DraggableControl final : public ControlElement {
public:
    DraggableControl(ElementContext& context, std::string id, ControlElement* parent);
    ~DraggableControl() override;

    static constexpr char kMissingContent[] = "Draggable.content must be provided and visible";
    static constexpr double kFeedbackOpacity = 0.5; // the content as its own feedback
    static constexpr double kFeedbackZ = 1e6;        // above everything else of the page
    static constexpr double kKeyStep = 16;           // one arrow press of a drag by keyboard

    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    [[nodiscard]] bool dragging() const { return m_dragging; }
    // What follows the pointer while dragging; nullptr otherwise.
    [[nodiscard]] QQuickItem* feedbackItem() const;

protected:
    // The content's own size counts for this box.
    void childHintsChanged() override;
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    friend class DragSourceItem;
    enum class Axis { free, horizontal, vertical };

    bool press(QPointF scene, QPointF local, bool touch);
    // By keyboard: Space or Enter picks it up and lets it go, the arrows carry it, Escape puts it back.
    bool key(int key);
    void move(QPointF scene);
    void release(bool drop);
    void startDrag(QPointF scene);
    void placeFeedback(QPointF scene);
    void showDragState();
    [[nodiscard]] QPointF feedbackPosition(QPointF scene) const;

    DragSourceItem* m_source = nullptr;
    QQuickItem* m_errorBox = nullptr;
    ControlElement* m_content = nullptr;
    ControlElement* m_feedback = nullptr;
    ControlElement* m_whenDragging = nullptr;
    QPointer<gestures::SnapshotItem> m_snapshot;
    std::string m_group;
    Axis m_axis = Axis::free;
    Axis m_affinity = Axis::free;
    std::optional<long long> m_maxDrags;

    bool m_pressed = false, m_touch = false, m_dragging = false;
    QPointF m_pressScene, m_grab, m_startFeedback;
    std::unique_ptr<gestures::DragOverAreas> m_over;
    bool m_byKeyboard = false;
    QPointF m_keyboardAt;
    std::unique_ptr<gestures::FocusOutlineItem> m_focusOutline;
};

} // namespace kelvane::ui
