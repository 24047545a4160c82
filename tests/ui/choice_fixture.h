#pragma once
// The choice family's fixture: the display fixture (fonts, pixels) with a backend that records
// what the controls send in one ordered list — events, write-backs to both sides ("write") and
// writes to the local store only ("local") — and applies the write-backs to the local store as
// the session does.

#include "display_fixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kelvane::ui::testing {

class ChoiceBackend : public RecordingBackend {
public:
    // "event TARGET NAME [DATA]", "write TARGET NAME=VALUE" and "local TARGET NAME=VALUE", in order.
    std::vector<std::string> sent;
    std::function<void(std::string_view)> receive;

    void triggerControlEvent(const std::string& id, const std::string& name,
                             const std::optional<std::string>& data) override
    {
        RecordingBackend::triggerControlEvent(id, name, data);
        sent.push_back("event " + id + " " + name + (data ? " " + *data : ""));
    }
    void updateControlState(const std::string& id, const net::ControlProps& props, bool client, bool server) override
    {
        nlohmann::json update = {{"i", id}};
        for (const auto& [name, value] : props) {
            sent.push_back((server ? "write " : "local ") + id + " " + name + "=" + value);
            update[name] = value;
        }
        if (client && receive)
            receive(nlohmann::json{{"action", "updateControlProps"}, {"payload", {{"props", {update}}}}}.dump());
    }
    // What was sent, without the local-store writes.
    [[nodiscard]] std::vector<std::string> toPython() const
    {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (!s.starts_with("local "))
                out.push_back(s);
        return out;
    }
    void clear()
    {
        sent.clear();
        events.clear();
    }
};

class ChoiceFixture : public DisplayFixture {
protected:
    ChoiceFixture()
    {
        context = std::make_unique<ElementContext>(store, sink, engine);
        sink.receive = [this](std::string_view text) { receive(text); };
    }
    // The elements go before the backend they registered their methods with.
    ~ChoiceFixture() override
    {
        page.reset();
        context.reset();
    }

    template <class Kind>
    Kind* as(const std::string& id) const
    {
        return dynamic_cast<Kind*>(find(id));
    }
    [[nodiscard]] QPoint center(const std::string& id) const { return sceneRect(id).center().toPoint(); }
    void clickAt(QPoint at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        settle();
    }
    void click(const std::string& id) { clickAt(center(id)); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&window, k, modifiers);
        settle();
    }
    // A press at `from`, moves in `steps` equal steps to `to`, and a release there.
    void drag(QPointF from, QPointF to, int steps = 10)
    {
        QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&window, (from + (to - from) * (double(i) / steps)).toPoint());
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to.toPoint());
        settle();
    }
    // A scene point on an item: `fx`, `fy` are fractions of its width and height.
    [[nodiscard]] static QPointF on(QQuickItem* item, double fx, double fy = 0.5)
    {
        return item->mapToScene(QPointF(item->width() * fx, item->height() * fy));
    }

    ChoiceBackend sink;
};

} // namespace kelvane::ui::testing
