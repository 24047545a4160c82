#pragma once
// A real offscreen Qt Quick window showing an element tree built from a store, with a backend
// that records what controls send.

#include "core/protocol/messages.h"
#include "core/store/effects.h"
#include "ui/element/control_element.h"
#include "ui/element/control_factory.h"
#include "ui/element/element_context.h"
#include "ui/style/theme_object.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvane::ui::testing {

struct SentEvent {
    std::string target;
    std::string name;
    std::optional<std::string> data;
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
    // Readable in test failures.
    friend void PrintTo(const SentEvent& e, std::ostream* out)
    {
        *out << e.target << " " << e.name << " " << e.data.value_or("(none)");
    }
};

class RecordingBackend : public net::ControlBackend {
public:
    std::vector<SentEvent> events;
    void triggerControlEvent(const std::string& id, const std::string& name,
                             const std::optional<std::string>& data) override
    {
        events.push_back({id, name, data});
    }
    void updateControlState(const std::string&, const net::ControlProps&, bool, bool) override {}
    // The method handlers controls registered, by control id.
    std::map<std::string, MethodHandler> methods;
    void subscribeMethods(const std::string& id, MethodHandler handler) override { methods[id] = std::move(handler); }
    void unsubscribeMethods(const std::string& id) override { methods.erase(id); }
};

// Records the addresses the store's effects ask to open.
class RecordingLauncher : public UrlLauncherPort {
public:
    std::vector<std::pair<std::string, std::optional<std::string>>> opened;
    void open(const std::string& url, const std::optional<std::string>& windowName) override
    {
        opened.emplace_back(url, windowName);
    }
    void canOpen(const std::string&, std::function<void(bool)> done) override { done(true); }
    void closeInAppWebView() override {}
    std::optional<std::string> setBrowserContextMenuEnabled(bool) override { return std::nullopt; }
    [[nodiscard]] std::vector<std::string> urls() const
    {
        std::vector<std::string> out;
        for (const auto& entry : opened)
            out.push_back(entry.first);
        return out;
    }
};

// Animation time that moves only when the test says so: installed for its lifetime, it drives
// every Qt animation of the thread (implicit animations, scrolls, QML Behaviors), so a check
// that an animation is midway or finished does not depend on how busy the machine is.
class AnimationClock : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    // Moves animation time on by `ms` and lets every running animation take its step.
    void advanceBy(qint64 ms)
    {
        // Animations started since the last step join the timer through a posted call.
        QCoreApplication::processEvents();
        m_elapsed += ms;
        advance();
    }
    [[nodiscard]] qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        window.resize(800, 600);
        window.show();
        context = std::make_unique<ElementContext>(store, backend, engine);
    }
    ~UiFixture() override
    {
        page.reset();
        context.reset();
    }

    // The page's loading page, or nullptr while it has none.
    [[nodiscard]] QQuickItem* loadingPage() const
    {
        for (QQuickItem* child : page->item()->childItems())
            if (child->property("isLoading").isValid())
                return child;
        return nullptr;
    }

    void receive(std::string_view text)
    {
        if (auto action = actionFromMessage(protocol::decodeMessage(text)))
            store.dispatch(std::move(*action));
    }
    // Registers with the page's children and records, builds the page into the window and lays it out.
    void show(const std::string& pageChildren, const std::string& records)
    {
        receive(R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s",
            "controls":{"page":{"i":"page","p":"","t":"page","c":[)" + pageChildren + "]}" +
                (records.empty() ? "" : "," + records) + "}}}}");
        page = createControlElement(*context, *store.state().get("page"), nullptr);
        page->mount(window.contentItem());
        page->item()->setSize(window.size());
        settle();
    }
    void update(const std::string& id, const std::string& attrs)
    {
        receive(R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id + "\"," + attrs + "}]}}");
        settle();
    }
    // Runs the event loop until pending applies and layouts are done.
    void settle()
    {
        QCoreApplication::processEvents();
        context->flush();
        window.contentItem()->polish();
        QCoreApplication::processEvents();
        QQuickWindowPrivateAccess::polish(window);
    }
    struct QQuickWindowPrivateAccess {
        static void polish(QQuickWindow& w)
        {
            // A frame polishes every item that asked for it.
            (void)w.grabWindow();
        }
    };

    // Brings a running change of the page's theme to its end at once (its colours move over 200 ms).
    void finishThemeChange()
    {
        if (QVariantAnimation* transition = context->rootThemeObject()->colorTransition())
            transition->setCurrentTime(transition->duration());
        settle();
    }

    // Runs the event loop until `done` holds; false if it still does not after a generous deadline.
    template <typename Predicate>
    bool waitFor(Predicate done, int deadlineMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < deadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    [[nodiscard]] ControlElement* find(const std::string& id, ControlElement* from = nullptr) const
    {
        ControlElement* root = from ? from : page.get();
        if (!root)
            return nullptr;
        if (root->id() == id)
            return root;
        for (const auto& child : root->children())
            if (auto* found = find(id, child.get()))
                return found;
        return nullptr;
    }
    [[nodiscard]] QRectF sceneRect(const std::string& id) const
    {
        QQuickItem* item = find(id)->item();
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    QQmlEngine engine;
    QQuickWindow window;
    Store store;
    RecordingBackend backend;
    std::unique_ptr<ElementContext> context;
    std::unique_ptr<ControlElement> page;
};

} // namespace kelvane::ui::testing
