#pragma once
// Turns the application's state changes into the lifecycle words the Python side knows. The
// states form a ladder — active, inactive, hidden, suspended — and a jump over several rungs
// reports every rung passed: going down "inactive", "hide", "pause"; going up "restart", "show",
// "resume". Quitting reports "detach". Until the application was active once it is starting, and
// reaching the active state is no change.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

namespace kelvane::ui {

[[nodiscard]] std::vector<std::string> lifecycleTransitions(Qt::ApplicationState from, Qt::ApplicationState to);

class LifecycleReporter : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::string& word)>;
    explicit LifecycleReporter(Sender send);

private:
    Sender m_send;
    Qt::ApplicationState m_state;
    bool m_wasActive = false;
};

} // namespace kelvane::ui
