#pragma once
// The UI fixture with what the page family needs to be watched: a backend that keeps attribute
// write-backs and method handlers (write-backs reach the store as the session's do), and a session
// double that records the page events and attribute updates the store's effects send.

#include "ui_fixture.h"

#include "core/util/text.h"
#include "ui/page/page_control.h"
#include "ui/page/view_control.h"

#include <nlohmann/json.hpp>

#include <map>

namespace kelvane::ui::testing {

class PageBackend : public RecordingBackend {
public:
    explicit PageBackend(std::function<void(std::string_view)> receive) : m_receive(std::move(receive)) {}

    struct StateUpdate {
        std::string id;
        net::ControlProps props;
    };
    std::vector<StateUpdate> stateUpdates;
    std::map<std::string, MethodHandler> methods;

    void updateControlState(const std::string& id, const net::ControlProps& props, bool client, bool) override
    {
        stateUpdates.push_back({id, props});
        if (!client)
            return;
        nlohmann::json entry = {{"i", id}};
        for (const auto& [name, value] : props)
            entry[name] = value;
        m_receive(nlohmann::json({{"action", "updateControlProps"}, {"payload", {{"props", {entry}}}}}).dump());
    }
    void subscribeMethods(const std::string& id, MethodHandler handler) override { methods[id] = std::move(handler); }
    void unsubscribeMethods(const std::string& id) override { methods.erase(id); }

    // Invokes a control's method as the session would; false when nothing is registered.
    bool invoke(const std::string& id, const std::string& name, MethodArguments arguments)
    {
        auto it = methods.find(id);
        if (it == methods.end())
            return false;
        MethodHandler handler = it->second; // the handler may unregister itself
        handler(name, arguments, [](MethodResult) {});
        return true;
    }

    [[nodiscard]] std::vector<SentEvent> eventsNamed(const std::string& name) const
    {
        std::vector<SentEvent> out;
        for (const auto& e : events)
            if (e.name == name)
                out.push_back(e);
        return out;
    }

private:
    std::function<void(std::string_view)> m_receive;
};

class RecordingSession : public SessionPort {
public:
    std::vector<SentEvent> pageEvents;
    std::vector<protocol::PropsList> props;

    void registerWebClient(const RegistrationValues&) override {}
    void connect(const std::string&) override {}
    void registerWebClientInternal() override {}
    void sendPageEvent(const std::string& target, const std::string& name, const std::optional<std::string>& data) override
    {
        pageEvents.push_back({target, name, data});
    }
    void sendControlProps(const protocol::PropsList& list) override { props.push_back(list); }
    [[nodiscard]] const MethodHandler* methodHandler(const std::string&) const override { return nullptr; }

    [[nodiscard]] std::vector<SentEvent> named(const std::string& name) const
    {
        std::vector<SentEvent> out;
        for (const auto& e : pageEvents)
            if (e.name == name)
                out.push_back(e);
        return out;
    }
};

class PageFixture : public UiFixture {
protected:
    PageFixture()
    {
        context = std::make_unique<ElementContext>(store, pageBackend, engine);
        store.setEffectContext({&session, nullptr, nullptr, nullptr, nullptr});
    }
    ~PageFixture() override
    {
        // The elements unregister from the backend, which goes before the base's members.
        page.reset();
        context.reset();
        store.setEffectContext({});
    }

    // show() with records that may leave out "c" (no children) and spell attribute names as the
    // Python package's users do: the package sends them in lower case.
    void showPage(const std::string& pageChildren, const std::string& records)
    {
        nlohmann::ordered_json all = nlohmann::ordered_json::parse("{" + records + "}");
        for (auto& [id, record] : all.items()) {
            nlohmann::ordered_json lowered = nlohmann::ordered_json::object();
            for (auto& [name, value] : record.items())
                lowered[text::toLower(name)] = value;
            if (!lowered.contains("c"))
                lowered["c"] = nlohmann::json::array();
            record = lowered;
        }
        const std::string text = all.dump();
        show(pageChildren, text.substr(1, text.size() - 2));
    }

    [[nodiscard]] PageControl& pageControl() const { return static_cast<PageControl&>(*page); }
    [[nodiscard]] ViewControl& view(const std::string& id) const { return dynamic_cast<ViewControl&>(*find(id)); }
    [[nodiscard]] std::string pageAttr(const std::string& name) const
    {
        return store.state().get("page")->attrString(name, "<absent>");
    }

    PageBackend pageBackend{[this](std::string_view text) { receive(text); }};
    RecordingSession session;
};

} // namespace kelvane::ui::testing
