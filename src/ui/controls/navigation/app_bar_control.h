#pragma once
// "appbar": the Material 3 top app bar a view places at its top — a leading element (or, with
// "automaticallyImplyLeading", a menu button that opens the view's start drawer, else a back
// button when the view can be left: it is not the page's first view), the title (centred with
// "centerTitle") and the actions at the end. With "adaptive" on iOS and macOS the factory builds
// "cupertinoappbar" instead.
//
// "cupertinoappbar": the iOS-style navigation bar — 44 high, or with a large title below it;
// "leading", the title ("title" or "middle") and the trailing element ("trailing" or "action"
// children, several in a row); the implied leading button is a back chevron with
// "previousPageTitle".

#include "ui/element/control_element.h"

#include <QPointer>

namespace kelvane::ui {

class BoxLayoutItem;
class FlexLayoutItem;

class AppBarBase : public ControlElement {
public:
    using ControlElement::ControlElement;
    ~AppBarBase() override;

    [[nodiscard]] QQuickItem* skin() const { return m_skin; }
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    // What the implied leading button does now: "menu", "back" or "" (none).
    [[nodiscard]] QString impliedLeading() const { return m_implied; }

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    void childHintsChanged() override;

    [[nodiscard]] virtual QString skinName() const = 0;
    // The kind's slots: leading, title and the trailing elements, in the order given.
    struct Slots {
        ControlPtr leading, title;
        std::vector<ControlPtr> trailing;
    };
    [[nodiscard]] virtual Slots slotsOf(const ControlViewModel& viewModel) const = 0;
    [[nodiscard]] virtual bool impliesMenu() const = 0;
    virtual void applyKind(const Control& c) = 0;

private:
    void impliedPressed();
    [[nodiscard]] bool viewHasStartDrawer() const;
    [[nodiscard]] bool viewCanPop() const;

    QPointer<QQuickItem> m_skin;
    QQuickItem* m_stash = nullptr;
    BoxLayoutItem* m_leading = nullptr;
    BoxLayoutItem* m_title = nullptr;
    FlexLayoutItem* m_actions = nullptr;
    QString m_implied;
};

class AppBarControl final : public AppBarBase {
public:
    using AppBarBase::AppBarBase;
    ~AppBarControl() override;
    static constexpr double kToolbarHeight = 56;
    static constexpr double kElevationOnScroll = 3; // comp.top-app-bar-small.on-scroll: level 2

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("AppBar"); }
    [[nodiscard]] Slots slotsOf(const ControlViewModel& viewModel) const override;
    [[nodiscard]] bool impliesMenu() const override { return true; }
    void applyKind(const Control& c) override;

private:
    // Raises the bar while the view's content is scrolled under it.
    void watchScrolling();
    QMetaObject::Connection m_scrollWatch;
};

class CupertinoAppBarControl final : public AppBarBase {
public:
    using AppBarBase::AppBarBase;
    static constexpr double kHeight = 44;
    static constexpr double kLargeTitleHeight = 52;

protected:
    [[nodiscard]] QString skinName() const override { return QStringLiteral("CupertinoAppBar"); }
    [[nodiscard]] Slots slotsOf(const ControlViewModel& viewModel) const override;
    [[nodiscard]] bool impliesMenu() const override { return false; }
    void applyKind(const Control& c) override;
};

} // namespace kelvane::ui
