#pragma once
// "interactiveviewer": its content panned and zoomed by the user — dragged with the mouse or a
// finger, zoomed with the wheel (around the pointer) or a pinch, and with the keyboard (+ and -,
// the arrows, 0 to reset) — inside the scale limits and the boundary margin around the content.
// The Python side hears "interaction_start", throttled "interaction_update" and
// "interaction_end", and moves the view itself with the methods "zoom", "pan", "reset",
// "save_state" and "restore_state".

#include "ui/controls/gestures/gesture_support.h"
#include "ui/element/control_element.h"

#include <QVariantAnimation>

#include <memory>
#include <optional>

namespace kelvane::ui {

class ViewerItem;

class InteractiveViewerControl final : public ControlElement {
public:
    InteractiveViewerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~InteractiveViewerControl() override;

    static constexpr char kMissingContent[] = "InteractiveViewer.content must be provided and visible";
    static constexpr double kDefaultMinScale = 0.8;
    static constexpr double kDefaultMaxScale = 2.5;
    static constexpr double kDefaultScaleFactor = 200;
    static constexpr int kDefaultUpdateIntervalMs = 200;
    static constexpr double kKeyZoom = 1.25; // one press of + or -
    static constexpr double kKeyPan = 40;    // one press of an arrow, in pixels

    // The content's placement: scaled by `scale` about the viewer's top left, then moved by (x, y).
    struct Transform {
        double scale = 1, x = 0, y = 0;
        friend bool operator==(const Transform&, const Transform&) = default;
    };
    [[nodiscard]] Transform transform() const { return m_transform; }
    // The limits in force (a minimum above the maximum falls back to the defaults).
    [[nodiscard]] double minScale() const { return m_minScale; }
    [[nodiscard]] double maxScale() const { return m_maxScale; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;

private:
    friend class ViewerItem;
    void setTransform(Transform t);
    // The transform kept inside the scale limits and the boundary.
    [[nodiscard]] Transform clamped(Transform t) const;
    // Zooms by `factor` keeping the point `focal` (viewer coordinates) where it is.
    [[nodiscard]] Transform zoomedAt(Transform t, double factor, QPointF focal) const;

    // User interactions, from the item.
    bool press(QPointF scene, int pointers);
    void drag(QPointF scene, int pointers, double scale, double rotation);
    void release(int pointers);
    bool wheel(QPointF scene, QPointF pixels, bool trackpad);
    void fling(QPointF velocity);
    bool key(int key);
    void interactionStart(QPointF scene, int pointers);
    void interactionUpdate(QPointF scene, int pointers, double scale, double rotation);
    void interactionEnd(int pointers, double scaleVelocity);

    void onMethod(const std::string& name, const std::vector<std::pair<std::string, std::string>>& arguments);

    ViewerItem* m_viewer = nullptr;
    QQuickItem* m_errorBox = nullptr;
    std::unique_ptr<gestures::FocusOutlineItem> m_focusOutline;
    Transform m_transform, m_gestureStart;
    std::optional<Transform> m_saved;
    QVariantAnimation m_reset;
    QVariantAnimation m_fling; // a pan let go while moving glides on, slowed by friction
    gestures::VelocityTracker m_panVelocity;
    QPointF m_flingVelocity;
    Transform m_flingStart;
    double m_friction = 0.0000135;
    bool m_trackpadScales = false;
    bool m_panEnabled = true, m_scaleEnabled = true, m_constrained = true, m_events = true;
    double m_minScale = kDefaultMinScale, m_maxScale = kDefaultMaxScale, m_scaleFactor = kDefaultScaleFactor;
    double m_marginLeft = 0, m_marginTop = 0, m_marginRight = 0, m_marginBottom = 0;
    gestures::UpdateThrottle m_updateClock;
    std::int64_t m_updateInterval = kDefaultUpdateIntervalMs;

    bool m_pressed = false, m_interacting = false;
    QPointF m_pressScene, m_lastFocal;
    double m_lastScale = 1;
};

} // namespace kelvane::ui
