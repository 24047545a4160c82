#pragma once
// "dismissible": its content can be swiped away in the allowed directions, showing "background"
// (swiped towards the end or down) or "secondaryBackground" (towards the start or up) behind it.
// A swipe past its threshold, or a fling, slides the content out; with "onConfirmDismiss" the
// Python side is asked first and answers through the "confirm_dismiss" method (no answer within
// five minutes, or "false", brings the content back). Then the place collapses ("resize" while it
// does) and "dismiss" says in which direction it went. With the keyboard focus, Delete swipes it
// away in its first allowed direction.

#include "ui/element/control_element.h"

#include <QTimer>
#include <QVariantAnimation>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace kelvane::ui {

namespace gestures {
class FocusOutlineItem;
}
class DismissibleItem;

class DismissibleControl final : public ControlElement {
public:
    DismissibleControl(ElementContext& context, std::string id, ControlElement* parent);
    ~DismissibleControl() override;

    static constexpr char kMissingContent[] = "Dismissible.content must be provided and visible";
    static constexpr double kDefaultThreshold = 0.4;   // of the size, to dismiss on release
    static constexpr double kFlingVelocity = 700;      // pixels per second that dismiss at once
    static constexpr int kConfirmTimeoutMs = 300'000;  // how long a confirmation is waited for
    static constexpr int kDefaultDurationMs = 200;
    static constexpr int kDefaultResizeDurationMs = 300;

    enum class Direction { startToEnd, endToStart, up, down };
    [[nodiscard]] static const char* directionName(Direction direction);
    // "dismissThresholds": each key split at commas, each part a direction name.
    [[nodiscard]] static std::map<Direction, double> parseThresholds(const Control& control);

    // How long a confirmation is waited for (the default is kConfirmTimeoutMs; tests shorten it).
    static void setConfirmTimeout(std::chrono::milliseconds timeout);

    // The content's offset along the swipe, in pixels (tests).
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] bool collapsed() const { return m_collapsed; }
    [[nodiscard]] bool awaitingConfirmation() const { return m_confirmTimeout.isActive(); }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    friend class DismissibleItem;
    [[nodiscard]] bool vertical() const;
    [[nodiscard]] bool allows(Direction direction) const;
    [[nodiscard]] Direction directionOf(double offset) const;
    [[nodiscard]] double extent() const;
    [[nodiscard]] double threshold(Direction direction) const;

    bool press(QPointF scene);
    bool move(QPointF scene, qint64 ts); // true once the swipe owns the pointer
    void release(qint64 ts);
    void setOffset(double offset);
    void animateOffset(double to, std::function<void()> done);
    void slideOut(Direction direction);
    void moved(Direction direction);
    void answer(std::optional<bool> dismiss);
    void collapse(Direction direction);
    void onMethod(const std::string& name, const std::vector<std::pair<std::string, std::string>>& arguments);

    DismissibleItem* m_item = nullptr;
    QQuickItem* m_errorBox = nullptr;
    std::unique_ptr<gestures::FocusOutlineItem> m_focusOutline;
    std::string m_dismissDirection = "horizontal";
    std::map<Direction, double> m_thresholds;
    int m_duration = kDefaultDurationMs, m_resizeDuration = kDefaultResizeDurationMs;
    double m_crossAxisEndOffset = 0;
    bool m_onDismiss = false, m_onResize = false, m_onUpdate = false, m_onConfirm = false;

    bool m_pressed = false, m_dragging = false;
    QPointF m_pressScene, m_lastScene;
    double m_offset = 0;
    bool m_previousReached = false;
    struct Velocity;
    std::unique_ptr<Velocity> m_velocity;
    QVariantAnimation m_move, m_resize;
    bool m_collapsed = false;
    std::optional<Direction> m_pendingDirection;
    QTimer m_confirmTimeout;
};

} // namespace kelvane::ui
