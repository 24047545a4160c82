#pragma once
// The lists family's fixture: the buttons' (fonts, pixels, a backend recording events and
// write-backs in one ordered list) and a few records and input helpers the tile and table tests share.

#include "buttons_fixture.h"

#include <QQuickItem>
#include <QStyleHints>
#include <QWheelEvent>

namespace kelvane::ui::testing {

class ListsFixture : public ButtonsFixture {
protected:
    template <class Kind>
    [[nodiscard]] Kind* element(const std::string& id) const
    {
        return dynamic_cast<Kind*>(find(id));
    }
public:
    // A text record: "ID":{"i":"ID","p":"PARENT","t":"text","value":"VALUE"} with an optional name.
    [[nodiscard]] static std::string text(const std::string& id, const std::string& parent, const std::string& value,
                                          const std::string& name = "")
    {
        return "\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","t":"text","c":[])" +
               (name.empty() ? "" : R"(,"n":")" + name + "\"") + R"(,"value":")" + value + "\"}";
    }
protected:
    // A wheel turn of `angle` (eighths of a degree; 120 a notch) at a window point.
    void wheel(QPoint at, QPoint angle)
    {
        QWheelEvent event(at, window.mapToGlobal(at), {}, angle, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&window, &event);
        settle();
    }
    // Presses and holds past the press-and-hold delay, then lets go.
    void longPress(QPoint at)
    {
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        settle();
    }
};

} // namespace kelvane::ui::testing
