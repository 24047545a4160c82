#pragma once
// Drives the running program from a test or a benchmark: commands arrive as lines on standard
// input, answers leave as lines on standard output that start with "kelvane-test: ". Turned on by
// KELVANE_TEST_DRIVER=1; without it nothing here exists.
//
//   click TARGET   a real left click (press and release through the window) at the centre of the
//                  control's item; TARGET is a control id or key=KEY    → "clicked ID" | "error …"
//   watch TARGET   reports the first frame drawn after the control's next change:
//                  "frame ID MICROSECONDS", counted from the last click (or from the watch)
//   get TARGET ATTRIBUTE                                                 → "attr ID ATTRIBUTE VALUE"
//   choose TARGET PATH…   answers the file dialog the file picker TARGET has open with these
//                  paths, in place of the user (paths without spaces)         → "chosen ID" | "error …"
//   type TEXT      real key presses and releases, one per character of the rest of the line, to
//                  whatever has keyboard focus (click a field first)          → "typed COUNT"
//   key NAME       one key by its name as key sequences write it, in any case ("Return", "Tab",
//   press NAME     "Shift+Tab", "Escape", "Up", "Backspace", "Ctrl+A")      → "pressed NAME" | "error …"
//                  (a watch after type, key or press measures from the keys to the frame)
//   hover TARGET   moves the pointer onto the control's centre              → "hovered ID" | "error …"
//   leave          moves the pointer to the window's bottom-right corner       → "left"
//   longpress TARGET   a left press at the control's centre, released after kLongPressHoldMs
//                  (longer than any long press waits for)                     → "longpressed ID" | "error …"
//   scroll TARGET DY   mouse-wheel notches at the control's centre, one per 120 of DY, down (negative: up)
//                                                                              → "scrolled ID" | "error …"
//   resize WIDTH HEIGHT   resizes the window; answers at the first frame drawn at that size
//                                                                              → "resized WIDTH HEIGHT"
//   frame          reports the next frame drawn                                → "frame"
//   screenshot PATH   saves what the window shows as a PNG                  → "screenshot PATH" | "error …"
// Unprompted: "shown" once, at the first frame that draws the page's content.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

class QQuickWindow;
class QSocketNotifier;

namespace kelvane {
class ControlBinding;
}
namespace kelvane::boot {
class BootSequence;
}
namespace kelvane::ui {
class ControlElement;
}

namespace kelvane::runner {

class TestDriver : public QObject {
    Q_OBJECT
public:
    TestDriver(boot::BootSequence& boot, QQuickWindow& window, QObject* parent = nullptr);
    ~TestDriver() override;

    // A driver when the environment asks for one, else nullptr.
    static std::unique_ptr<TestDriver> fromEnvironment(boot::BootSequence& boot, QQuickWindow& window);

private:
    void readCommands();
    void run(const std::string& line);
    void click(const std::string& target);
    void hover(const std::string& target);
    void leave();
    void longPress(const std::string& target);
    void scroll(const std::string& target, int dy);
    void resize(int width, int height);
    // The visible item of TARGET and its centre in the scene; answers the error when there is none.
    [[nodiscard]] ui::ControlElement* visibleElement(const std::string& target, QPointF& centre);
    void movePointer(const QPointF& scenePoint);
    void watch(const std::string& target);
    void get(const std::string& target, const std::string& attribute);
    void tree();
    // Answers "text ID TEXT": what the control's items show, read from the items, not the record.
    void text(const std::string& target);
    void choose(const std::string& target, const std::vector<std::string>& paths);
    void type(const QString& text);
    void pressKey(const std::string& name);
    void screenshot(const std::string& path);
    void onFrameSwapped();
    [[nodiscard]] bool pageContentShown() const;
    [[nodiscard]] ui::ControlElement* findElement(const std::string& target) const;
    static void answer(const std::string& text);

    boot::BootSequence& m_boot;
    QQuickWindow& m_window;
    std::unique_ptr<QSocketNotifier> m_input;
    std::string m_buffer;
    QElapsedTimer m_sinceClick;
    bool m_shownReported = false;
    // The watched control: its binding, and whether its change waits for a frame.
    std::unique_ptr<ControlBinding> m_watch;
    std::string m_watchedId;
    // A resize waiting for its first frame at the new size.
    std::string m_resizeAnswer;
    QSize m_resizeTo;
    bool m_changeApplied = false;
    bool m_frameAsked = false; // "frame" waits for the next frame
};

} // namespace kelvane::runner
