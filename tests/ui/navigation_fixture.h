#pragma once
// The navigation family's fixture: the buttons' (a real offscreen window, write-backs applied to
// the store, one ordered list of what was sent) with the view's slots searched too, since app
// bars, navigation bars and drawers stand in the view's scaffold rather than among its children.

#include "buttons_fixture.h"

#include "ui/page/view_control.h"

namespace kelvane::ui::testing {

class NavigationFixture : public ButtonsFixture {
protected:
    using Sent = std::vector<std::string>;

    // The element of `id`, among the children or in a view's slots.
    [[nodiscard]] ControlElement* el(const std::string& id, ControlElement* from = nullptr) const
    {
        ControlElement* root = from ? from : page.get();
        if (!root)
            return nullptr;
        if (root->id() == id)
            return root;
        if (auto* view = dynamic_cast<ViewControl*>(root); view && view->control())
            for (const auto& childId : view->control()->childIds)
                if (ControlElement* slot = view->slotElement(childId))
                    if (auto* found = el(id, slot))
                        return found;
        for (const auto& child : root->children())
            if (auto* found = el(id, child.get()))
                return found;
        return nullptr;
    }
    template <typename Kind>
    [[nodiscard]] Kind* as(const std::string& id) const
    {
        return dynamic_cast<Kind*>(el(id));
    }
    // The centre of `item` in window coordinates.
    [[nodiscard]] static QPoint centerOf(const QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // The element's item in window coordinates.
    [[nodiscard]] QRectF rectOf(const std::string& id) const
    {
        QQuickItem* item = el(id)->item();
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    void clickAt(QPoint at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        settle();
    }
    void clickItem(const QQuickItem* item) { clickAt(centerOf(item)); }
    // The delegates a skin's Repeater made (its visible, enabled-or-not children in `row`), in order.
    [[nodiscard]] static std::vector<QQuickItem*> delegatesOf(QQuickItem* skin)
    {
        std::vector<QQuickItem*> out;
        collect(skin, out);
        return out;
    }

private:
    static void collect(QQuickItem* item, std::vector<QQuickItem*>& out)
    {
        for (QQuickItem* child : item->childItems()) {
            if (child->property("modelData").isValid() && child->property("index").isValid())
                out.push_back(child);
            else
                collect(child, out);
        }
    }
};

} // namespace kelvane::ui::testing
