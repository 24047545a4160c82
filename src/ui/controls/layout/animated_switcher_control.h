#pragma once
// "animatedswitcher": the content child; when the Python side puts a different control (another
// id) into the "content" slot, the new one comes in (fade, scale or rotation over "duration")
// while the old one stays on screen going out over "reverseDuration", then leaves.

#include "ui/element/control_element.h"

#include <QPointer>
#include <QVariantAnimation>

#include <map>
#include <memory>

namespace kelvane::ui {

class BoxLayoutItem;
class StackLayoutItem;

class AnimatedSwitcherControl final : public ControlElement {
public:
    AnimatedSwitcherControl(ElementContext& context, std::string id, ControlElement* parent);
    ~AnimatedSwitcherControl() override;

    enum class Transition { fade, scale, rotation };

    static constexpr char kMissingContent[] = "AnimatedSwitcher.content must be provided and visible";
    static constexpr int kDefaultDurationMs = 1000;

    [[nodiscard]] bool switching() const { return bool(m_outgoing); }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

private:
    // Shows `progress` (0: gone, 1: fully in) of the transition on a child's holder.
    void show(QQuickItem* holder, double progress) const;
    BoxLayoutItem* holderFor(const std::string& id);

    StackLayoutItem* m_stack = nullptr;
    QQuickItem* m_errorBox = nullptr;
    ControlPtr m_current;
    ControlPtr m_outgoing;
    Transition m_transition = Transition::fade;
    std::map<std::string, QPointer<BoxLayoutItem>> m_holders; // per shown child: carries the transition
    QVariantAnimation m_in;
    QVariantAnimation m_out;
};

} // namespace kelvane::ui
