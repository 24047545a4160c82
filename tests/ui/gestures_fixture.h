#pragma once
// A page with gesture controls on it, a clock the throttles read that the test moves by hand, and
// the events each control sent, decoded.

#include "ui_fixture.h"

#include "ui/controls/gestures/gesture_support.h"

#include <nlohmann/json.hpp>

#include <QPointingDevice>

namespace kelvane::ui::testing {

class GesturesFixture : public UiFixture {
protected:
    GesturesFixture()
    {
        gestures::setClock([this] { return clockMs; });
    }
    ~GesturesFixture() override { gestures::setClock({}); }

    // `body` (records of the controls, the first of them "top") in a view without padding.
    void showPage(const std::string& records)
    {
        show(R"("v")", R"("v":{"i":"v","p":"page","t":"view","c":["top"],"padding":"0","spacing":"0"},)" + records);
    }
    // Names of the events `target` sent, in order.
    [[nodiscard]] std::vector<std::string> names(const std::string& target) const
    {
        std::vector<std::string> out;
        for (const auto& e : backend.events)
            if (e.target == target)
                out.push_back(e.name);
        return out;
    }
    // The data of each `name` event of `target`, as JSON where it is JSON.
    [[nodiscard]] std::vector<nlohmann::ordered_json> data(const std::string& target, const std::string& name) const
    {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : backend.events)
            if (e.target == target && e.name == name)
                out.push_back(nlohmann::ordered_json::parse(e.data.value_or("null"), nullptr, false));
        return out;
    }
    [[nodiscard]] std::vector<std::string> texts(const std::string& target, const std::string& name) const
    {
        std::vector<std::string> out;
        for (const auto& e : backend.events)
            if (e.target == target && e.name == name)
                out.push_back(e.data.value_or("(none)"));
        return out;
    }
    // Answers a method the control registered, as the Python side would.
    void invoke(const std::string& id, const std::string& method, MethodArguments arguments)
    {
        auto it = backend.methods.find(id);
        ASSERT_NE(it, backend.methods.end()) << id << " registered no methods";
        auto handler = it->second; // the handler may unsubscribe itself
        handler(method, arguments, [](MethodResult) {});
        settle();
    }

    // A drag with the left button from `from` to `to` in `steps` moves, the clock going on
    // `msPerMove` between two moves.
    void drag(QPointF from, QPointF to, int steps, std::int64_t msPerMove = 16)
    {
        QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
        for (int i = 1; i <= steps; ++i) {
            clockMs += msPerMove;
            QTest::mouseMove(&window, (from + (to - from) * i / steps).toPoint());
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to.toPoint());
        settle();
    }

    QPointingDevice* touchScreen()
    {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }

    std::int64_t clockMs = 1'000'000;
};

} // namespace kelvane::ui::testing
