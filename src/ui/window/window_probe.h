#pragma once
// Listens to the desktop window and reports what happened to it by the window manager's event
// names: "focus", "blur", "maximize", "unmaximize", "minimize", "restore", "enter-full-screen",
// "leave-full-screen", "resized", "moved" and "close". Position and size changes of one event-loop
// pass come out as one "moved" and one "resized"; the in-between "move" and "resize" are never
// reported.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <string>
#include <string_view>

namespace kelvane::ui {

// Whether an event of this name goes to the Python side ("resize" and "move" do not).
[[nodiscard]] bool isReportedWindowEvent(std::string_view name);

class WindowProbe : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const std::string& eventName)>;
    // `preventClose` says whether a close request is refused (it is still reported).
    WindowProbe(QWindow* window, Listener listener, std::function<bool()> preventClose = {});
    ~WindowProbe() override;

    [[nodiscard]] QWindow* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(const std::string& name);
    void onStatesChanged();
    void flushGeometry();

    QPointer<QWindow> m_window;
    Listener m_listener;
    std::function<bool()> m_preventClose;
    Qt::WindowStates m_states;
    bool m_moved = false;
    bool m_resized = false;
    bool m_geometryPosted = false;
};

} // namespace kelvane::ui
