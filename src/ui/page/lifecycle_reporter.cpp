/*
 * Ranks Qt's application states as rungs 0 to 3 and names every rung crossed between two states.
 * LifecycleReporter keeps the last state, ignores the first activation of an application that
 * started inactive, and sends "detach" when the application is about to quit.
 */
#include "ui/page/lifecycle_reporter.h"

#include <QGuiApplication>

namespace kelvane::ui {
namespace {

int rung(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return 0;
    case Qt::ApplicationInactive:
        return 1;
    case Qt::ApplicationHidden:
        return 2;
    case Qt::ApplicationSuspended:
        return 3;
    }
    // A state not listed here is treated as inactive.
    return 1;
}

constexpr const char* kDown[] = {"inactive", "hide", "pause"}; // leaving rung i for i + 1
constexpr const char* kUp[] = {"resume", "show", "restart"};    // leaving rung i + 1 for i

} // namespace

std::vector<std::string> lifecycleTransitions(Qt::ApplicationState from, Qt::ApplicationState to)
{
    std::vector<std::string> words;
    // From active to suspended, r runs 0, 1, 2 and gives inactive, hide, pause. From suspended to
    // active the second loop gives kUp[2], kUp[1], kUp[0]: restart, show, resume. The same state
    // gives no words.
    for (int r = rung(from); r < rung(to); ++r)
        words.emplace_back(kDown[r]);
    for (int r = rung(from); r > rung(to); --r)
        words.emplace_back(kUp[r - 1]);
    return words;
}

LifecycleReporter::LifecycleReporter(Sender send)
    : m_send(std::move(send)), m_state(QGuiApplication::applicationState()),
      m_wasActive(m_state == Qt::ApplicationActive)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The first activation of a starting application is where it begins, not a change.
        if (!m_wasActive && state == Qt::ApplicationActive) {
            m_wasActive = true;
            m_state = state;
            return;
        }
        const auto words = lifecycleTransitions(m_state, state);
        m_state = state;
        for (const auto& word : words)
            m_send(word);
    });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] { m_send("detach"); });
}

} // namespace kelvane::ui
