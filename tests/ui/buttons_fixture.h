#pragma once
// The buttons family's fixture: the display fixture (fonts, pixels) with a backend that records
// what the controls send — events and attribute write-backs — in one ordered list, and applies
// the write-backs to the local store as the session does.

#include "display_fixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kelvane::ui::testing {

class WriteBackBackend : public RecordingBackend {
public:
    // "event TARGET NAME [DATA]" and "write TARGET NAME=VALUE", in the order they were sent.
    std::vector<std::string> sent;
    std::function<void(std::string_view)> receive;

    void triggerControlEvent(const std::string& id, const std::string& name,
                             const std::optional<std::string>& data) override
    {
        RecordingBackend::triggerControlEvent(id, name, data);
        sent.push_back("event " + id + " " + name + (data ? " " + *data : ""));
    }
    void updateControlState(const std::string& id, const net::ControlProps& props, bool client, bool) override
    {
        nlohmann::json update = {{"i", id}};
        for (const auto& [name, value] : props) {
            sent.push_back("write " + id + " " + name + "=" + value);
            update[name] = value;
        }
        if (client && receive)
            receive(nlohmann::json{{"action", "updateControlProps"}, {"payload", {{"props", {update}}}}}.dump());
    }
    void clear()
    {
        sent.clear();
        events.clear();
    }
};

class ButtonsFixture : public DisplayFixture {
protected:
    ButtonsFixture()
    {
        context = std::make_unique<ElementContext>(store, writes, engine);
        writes.receive = [this](std::string_view text) { receive(text); };
    }
    // The elements go before the backend they registered their methods with (members of this
    // class are destroyed before the base class's destructor would release them).
    ~ButtonsFixture() override
    {
        page.reset();
        context.reset();
    }

    // A click, then the frame it leads to (a menu it opened is laid out before the next click).
    void click(const std::string& id)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, center(id));
        settle();
    }
    [[nodiscard]] QPoint center(const std::string& id) const { return sceneRect(id).center().toPoint(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&window, k, modifiers);
        settle();
    }
    // Moves the pointer onto (or off) an item, as a real mouse does.
    void hoverAt(QPoint at)
    {
        QTest::mouseMove(&window, at);
        settle();
    }

    WriteBackBackend writes;
};

} // namespace kelvane::ui::testing
