#pragma once
// The dialogs family's fixture: the buttons fixture (events and write-backs in one ordered list,
// the write-backs applied to the store as the session does) with a page whose view holds a
// button and whose offstage container holds the dialogs, sheets and bars under test.

#include "buttons_fixture.h"
#include "ui/controls/buttons/material_button_control.h"
#include "ui/controls/dialogs/dialog_control.h"
#include "ui/overlay/overlay_layer.h"

#include <QQuickWindow>

namespace kelvane::ui::testing {

class DialogsFixture : public ButtonsFixture {
public:
    // Public, so that tables of cases can hold what they do as functions of the fixture.
    using Sent = std::vector<std::string>;
    using ButtonsFixture::click;
    using ButtonsFixture::key;
    using UiFixture::settle;

    // The view holds the button "b" ("Behind") and `viewIds`; the offstage container holds `overlayIds`.
    void showPage(const std::string& overlayIds, const std::string& records, const std::string& viewIds = "")
    {
        show(R"("v","o")", R"("v":{"i":"v","p":"page","t":"view","c":["b")" +
                                           (viewIds.empty() ? "" : "," + viewIds) +
                                           R"(],"padding":"20","spacing":"10"},
            "b":{"i":"b","p":"v","t":"filledbutton","c":[],"text":"Behind"},
            "o":{"i":"o","p":"page","t":"offstage","c":[)" +
                                           overlayIds + "]}" + (records.empty() ? "" : "," + records));
    }
    // Sets "open" and lets the route show (it opens after the current pass).
    void setOpen(const std::string& id, bool open)
    {
        update(id, std::string(R"("open":")") + (open ? "true" : "false") + "\"");
        settle();
    }
    [[nodiscard]] DialogControl* dialog(const std::string& id) const { return dynamic_cast<DialogControl*>(find(id)); }
    [[nodiscard]] OverlayLayer* layer() const { return OverlayLayer::of(*page); }
    [[nodiscard]] std::string openState(const std::string& id) const
    {
        return store.state().get(id)->attrString("open", "(absent)");
    }
    // A press and release at a scene point, then the frame it leads to.
    void clickAt(QPointF at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, at.toPoint());
        settle();
    }
    // The scene rectangle of an item.
    [[nodiscard]] static QRectF rectOf(const QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    [[nodiscard]] QQuickItem* focused() const { return window.activeFocusItem(); }
    // The message of the error box shown in place of `id` ("" when there is none).
    [[nodiscard]] QString errorOf(const std::string& id) const
    {
        std::vector<QQuickItem*> items{find(id)->item()};
        while (!items.empty()) {
            QQuickItem* item = items.back();
            items.pop_back();
            if (item->isVisible() && item->property("message").isValid() && item->property("description").isValid())
                return item->property("message").toString();
            const auto children = item->childItems();
            items.insert(items.end(), children.begin(), children.end());
        }
        return {};
    }
};

} // namespace kelvane::ui::testing
