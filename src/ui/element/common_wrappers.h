#pragma once
// The attributes every control shares, applied to the element's item in one chain, innermost
// first: opacity, tooltip, text direction, size, rotation, scale, offset, aspect ratio, absolute
// position, badge, expansion. Controls with the short chain get opacity, tooltip, text direction
// and expansion only. Each step leaves the element alone while its attributes are absent.
// Animated steps move to new values over the decoded duration and curve, and report their end as
// "animation_end" when the control asks for it.

#include "ui/element/element_transform.h"
#include "ui/element/implicit_animator.h"
#include "ui/layout/layout_hints.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QQuickItem;

namespace kelvane {
class Control;
}

namespace kelvane::ui {

class ControlElement;

enum class WrapperChain {
    base,        // opacity, tooltip, text direction, expansion
    constrained, // all of them
};

class CommonWrappers;

// What the position and size animations move; the parent's layout reads them as hints. Made only
// for elements that animate them.
class AnimatedHints final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QRectF edges READ edges WRITE setEdges)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
public:
    explicit AnimatedHints(CommonWrappers& wrappers) : m_wrappers(wrappers) {}
    [[nodiscard]] QRectF edges() const;
    void setEdges(const QRectF& edges);
    [[nodiscard]] QSizeF size() const;
    void setSize(const QSizeF& size);

private:
    CommonWrappers& m_wrappers;
};

class CommonWrappers final {
public:
    explicit CommonWrappers(ControlElement& element);
    ~CommonWrappers();
    CommonWrappers(const CommonWrappers&) = delete;
    CommonWrappers& operator=(const CommonWrappers&) = delete;

    // Applies the chain for the element's current record. O(1) apart from a changed text direction.
    void apply(const Control& control, WrapperChain chain);

    // The transform of rotation, scale and offset; nullptr until one of them is asked for.
    [[nodiscard]] ElementTransform* transform() const { return m_transform; }
    [[nodiscard]] QQuickItem* tooltipItem() const { return m_tooltip; }
    [[nodiscard]] QQuickItem* badgeItem() const { return m_badge; }

    [[nodiscard]] QRectF edges() const { return m_edges; }
    void setEdges(const QRectF& edges);
    [[nodiscard]] QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);

private:
    // Moves a hint value ("edges" or "size") to `value`: through AnimatedHints once the attribute
    // asks for an animation, animated unless `jump`; directly otherwise.
    void moveHint(const char* property, const QVariant& value, const std::optional<ImplicitAnimation>& animation,
                  bool jump, std::function<void()> onEnd);
    [[nodiscard]] std::optional<ImplicitAnimation> animation(const Control& control, std::string_view attribute) const;
    [[nodiscard]] std::function<void()> endEvent(const char* data);
    void applyTooltip(const Control& control);
    void applyDirection(const Control& control);
    void applySize(const Control& control);
    void applyTransform(const Control& control);
    void applyAspectRatio(const Control& control);
    void applyPosition(const Control& control);
    void applyBadge(const Control& control);
    void applyExpansion(const Control& control);
    void publishHints();

    ControlElement& m_element;
    ImplicitAnimator m_animator;
    LayoutHints m_hints;
    // Which edges and sizes the animated values carry (an absent one is not animated).
    bool m_hasLeft = false, m_hasTop = false, m_hasRight = false, m_hasBottom = false;
    bool m_hasWidth = false, m_hasHeight = false;
    QRectF m_edges; // left, top, right, bottom in x, y, width, height
    QSizeF m_size;
    std::optional<double> m_aspectRatio;
    bool m_rightToLeft = false;
    bool m_applying = false; // hints are published once the whole chain ran
    QPointer<ElementTransform> m_transform;
    QPointer<QQuickItem> m_tooltip;
    QPointer<QQuickItem> m_badge;
    std::unique_ptr<AnimatedHints> m_animatedHints;
    QMetaObject::Connection m_aspectWatch;
};

} // namespace kelvane::ui
