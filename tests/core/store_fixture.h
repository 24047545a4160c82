/*
 * Builds a Store whose effect context points at a session that records every outgoing call, a
 * window returning fixed media data and a map-backed preferences store. Tests drive it with
 * message text and then inspect the recorded calls. receive() decodes a message, turns it into an
 * action and dispatches it. registerWith() wraps page children and extra control records into a
 * registerWebClient message. state() and children() read back the result.
 */
#pragma once
// A store wired to recording doubles of the outside world, and helpers to feed it messages.

#include "core/protocol/messages.h"
#include "core/store/store.h"

#include <map>
#include <string>
#include <vector>

namespace kelvane::testing {

struct SentEvent {
    std::string target;
    std::string name;
    std::optional<std::string> data;
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

// Each override only appends its arguments to a public vector or bumps a counter, so tests compare
// those afterwards; method handlers come from the handlers map that tests fill in.
class RecordingSession : public SessionPort {
public:
    std::vector<SentEvent> events;
    std::vector<protocol::PropsList> props;
    std::vector<RegistrationValues> registrations;
    std::vector<std::string> connects;
    int reRegistrations = 0;
    std::unordered_map<std::string, MethodHandler> handlers;

    void registerWebClient(const RegistrationValues& v) override { registrations.push_back(v); }
    void connect(const std::string& address) override { connects.push_back(address); }
    void registerWebClientInternal() override { ++reRegistrations; }
    void sendPageEvent(const std::string& t, const std::string& n, const std::optional<std::string>& d) override
    {
        events.push_back({t, n, d});
    }
    void sendControlProps(const protocol::PropsList& p) override { props.push_back(p); }
    // Returns a pointer into handlers, valid while that entry stays in the map, or nullptr for an
    // unknown id.
    const MethodHandler* methodHandler(const std::string& id) const override
    {
        auto it = handlers.find(id);
        return it == handlers.end() ? nullptr : &it->second;
    }
};

class FakeWindow : public WindowPort {
public:
    WindowMediaData media;
    int toFrontCalls = 0;
    // Calls done right away with the current media, so the callback runs inside this call.
    void readWindowMedia(std::function<void(WindowMediaData)> done) override { done(media); }
    void toFront() override { ++toFrontCalls; }
    void startDragging() override {}
};

class MemoryPreferences : public PreferencesPort {
public:
    std::map<std::string, std::string> values;
    // set always reports success and overwrites an existing key.
    bool set(const std::string& k, const std::string& v) override { values[k] = v; return true; }
    std::optional<std::string> get(const std::string& k) const override
    {
        auto it = values.find(k);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    bool containsKey(const std::string& k) const override { return values.contains(k); }
    // Keys come out sorted, because std::map keeps them in order.
    std::vector<std::string> keys() const override
    {
        std::vector<std::string> out;
        for (auto& [k, v] : values)
            out.push_back(k);
        return out;
    }
    // remove reports false when the key was absent.
    bool remove(const std::string& k) override { return values.erase(k) > 0; }
    bool clear() override { values.clear(); return true; }
};

struct StoreFixture {
    RecordingSession session;
    FakeWindow window;
    MemoryPreferences preferences;
    Store store;

    // The context is set in the constructor body, after every member is built; the two slots
    // between the window and the preferences are nullptr.
    StoreFixture() { store.setEffectContext({&session, &window, nullptr, nullptr, &preferences}); }

    // Decodes a message text and dispatches its action, like the session does.
    void receive(std::string_view text)
    {
        // Messages that map to no action are dropped silently.
        if (auto action = actionFromMessage(protocol::decodeMessage(text)))
            store.dispatch(std::move(*action));
    }

    // Registers with a page holding the given children records (JSON objects, comma-separated).
    void registerWith(const std::string& pageChildren, const std::string& records)
    {
        // The page record gets id "page" with the given children inside "c". Non-empty records
        // follow it as further entries of the controls object. The four closing braces end the
        // controls, session, payload and root objects.
        receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s1",
            "controls":{"page":{"i":"page","p":"","t":"page","c":[)" +
                pageChildren + "]}" + (records.empty() ? "" : "," + records) + "}}}}");
    }

    [[nodiscard]] const AppState& state() const { return store.state(); }
    // get(id) is dereferenced unchecked, so the id must exist in the state.
    [[nodiscard]] std::vector<std::string> children(const std::string& id) const { return state().get(id)->childIds; }
};

} // namespace kelvane::testing
