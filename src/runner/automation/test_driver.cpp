/*
 * Drives the running app from a test process over stdin and stdout when KELVANE_TEST_DRIVER is
 * "1". Each newline-ended line on stdin is one command. It finds a control by id or by "key=" and
 * its key attribute, then sends mouse, wheel or key events through the window system, reads an
 * attribute, the shown text or the whole control tree, or saves a screenshot. Each answer is one
 * stdout line starting "kelvane-test: ". Answers that depend on drawing (page shown, resize done,
 * frame drawn, watched change) wait for the window's frameSwapped signal; the last carries
 * microseconds since the last click, key, typing or watch.
 */
#include "runner/automation/test_driver.h"

#include "core/models/bindings.h"
#include "runner/boot/boot_sequence.h"
#include "ui/element/control_element.h"
#include "ui/shell/app_shell.h"

#include <nlohmann/json.hpp>

#include <QImage>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <qpa/qwindowsysteminterface.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace kelvane::runner {
namespace {

constexpr std::string_view kKeyPrefix = "key=";
// How long "longpress" holds the button: past every long-press delay the controls use (500 ms, and
// Qt's press-and-hold of 800 ms). The release is a timer on the same event loop as theirs, queued
// later, so it comes after them however busy the machine is.
constexpr int kLongPressHoldMs = 1500;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

// Depth first, matching the id, or the "key" attribute when key is given. An element without a
// control ends its branch, and its children are not searched.
ui::ControlElement* findIn(ui::ControlElement* element, const std::string& id, const std::string* key)
{
    if (!element || !element->control())
        return nullptr;
    if (key ? element->control()->attrString("key", "") == *key : element->id() == id)
        return element;
    for (const auto& child : element->children())
        if (auto* found = findIn(child.get(), id, key))
            return found;
    return nullptr;
}

} // namespace

TestDriver::TestDriver(boot::BootSequence& boot, QQuickWindow& window, QObject* parent)
    : QObject(parent), m_boot(boot), m_window(window)
{
    // The notifier calls readCommands from the event loop only when stdin has data, so the UI
    // thread does not wait on the test.
    m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(m_input.get(), &QSocketNotifier::activated, this, &TestDriver::readCommands);
    // Every drawn frame is checked for answers that were waiting on a frame.
    connect(&window, &QQuickWindow::frameSwapped, this, &TestDriver::onFrameSwapped);
    m_sinceClick.start();
}

TestDriver::~TestDriver() = default;

std::unique_ptr<TestDriver> TestDriver::fromEnvironment(boot::BootSequence& boot, QQuickWindow& window)
{
    if (qEnvironmentVariable("KELVANE_TEST_DRIVER") != QLatin1String("1"))
        return nullptr;
    return std::make_unique<TestDriver>(boot, window);
}

void TestDriver::answer(const std::string& text)
{
    // Flushed at once, so the test sees each answer as soon as it is written rather than when the
    // buffer fills.
    std::fputs(("kelvane-test: " + text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void TestDriver::readCommands()
{
    // The notifier says data is there: one read does not block.
    char chunk[4096];
    const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // Zero means end of input, and a read error is treated the same way: the notifier is disabled
    // and no more commands are read.
    if (count <= 0) {
        m_input->setEnabled(false); // the test closed its end
        return;
    }
    // Bytes wait in the buffer until a newline arrives, so a command split across reads runs only
    // once it is whole; a last line without a newline never runs.
    m_buffer.append(chunk, std::size_t(count));
    for (std::size_t end; (end = m_buffer.find('\n')) != std::string::npos;) {
        const std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        run(line);
    }
}

void TestDriver::run(const std::string& line)
{
    std::istringstream words(line);
    std::string command, target, attribute;
    // Only the first three words are split here; choose, type and screenshot read the rest of the
    // line themselves.
    words >> command >> target >> attribute;
    if (command == "click" && !target.empty())
        click(target);
    else if (command == "watch" && !target.empty())
        watch(target);
    else if (command == "get" && !attribute.empty())
        get(target, attribute);
    else if (command == "tree")
        tree();
    else if (command == "text" && !target.empty())
        text(target);
    else if (command == "choose" && !target.empty()) {
        // The paths are the third word and every word after it; with none, the dialog is given an
        // empty list.
        std::vector<std::string> paths;
        if (!attribute.empty())
            paths.push_back(attribute);
        for (std::string path; words >> path;)
            paths.push_back(path);
        choose(target, paths);
    }
    else if (command == "type") {
        // Everything after "type " is the text, spaces included.
        const std::size_t start = line.find("type") + 4;
        // Example: "type hi there" gives start 4 and the text "hi there"; a bare "type" or "type "
        // gives empty text and the answer "typed 0".
        type(QString::fromStdString(start < line.size() ? line.substr(start + 1) : std::string()));
    } else if ((command == "key" || command == "press") && !target.empty())
        pressKey(target);
    else if (command == "hover" && !target.empty())
        hover(target);
    else if (command == "leave")
        leave();
    else if (command == "longpress" && !target.empty())
        longPress(target);
    else if (command == "scroll" && !attribute.empty())
        scroll(target, std::atoi(attribute.c_str()));
    else if (command == "resize" && !attribute.empty())
        resize(std::atoi(target.c_str()), std::atoi(attribute.c_str()));
    else if (command == "frame") {
        // The answer waits for the next swapped frame, and update asks for one in case nothing
        // else would draw.
        m_frameAsked = true;
        m_window.update();
    } else if (command == "screenshot" && !target.empty())
        screenshot(line.substr(line.find(target)));
    else if (!command.empty())
        answer("error unknown command: " + line);
}

ui::ControlElement* TestDriver::findElement(const std::string& target) const
{
    ui::AppShell* app = m_boot.appShell();
    if (!app)
        return nullptr;
    // A "key=" target looks in the services' key registry first, then searches the page tree by
    // key attribute.
    if (target.starts_with(kKeyPrefix)) {
        const std::string key = target.substr(kKeyPrefix.size());
        // Keyed controls register as they are built, including the rows lists build on demand
        // (which the lists own rather than the tree of children).
        if (ui::AppServices* services = app->services()) {
            const auto& keyed = services->globalKeys();
            if (const auto it = keyed.find(key); it != keyed.end())
                return it->second;
        }
        return findIn(app->pageElement(), {}, &key);
    }
    // Any other target is matched against element ids in the page tree.
    return findIn(app->pageElement(), target, nullptr);
}

void TestDriver::choose(const std::string& target, const std::vector<std::string>& paths)
{
    ui::ControlElement* element = findElement(target);
    QQuickItem* dialogs = nullptr;
    std::vector<QQuickItem*> items;
    if (element && element->item())
        items.push_back(element->item());
    // A stack search that starts at the control's own item and stops at the first item named
    // "fileDialogs".
    while (!items.empty() && !dialogs) {
        QQuickItem* item = items.back();
        items.pop_back();
        if (item->objectName() == QLatin1String("fileDialogs"))
            dialogs = item;
        const auto children = item->childItems();
        items.insert(items.end(), children.begin(), children.end());
    }
    if (!dialogs) {
        answer("error no file dialog: " + target);
        return;
    }
    QVariantList urls;
    for (const auto& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    // Calls the QML item's choose method with every path as a file URL, all in one list.
    QMetaObject::invokeMethod(dialogs, "choose", Q_ARG(QVariant, QVariant(urls)));
    answer("chosen " + element->id());
}

void TestDriver::click(const std::string& target)
{
    ui::ControlElement* element = findElement(target);
    QQuickItem* item = element ? element->item() : nullptr;
    if (!item || !item->isVisible()) {
        answer("error no such control: " + target);
        return;
    }
    // The item's centre, in window (scene) coordinates, then in screen coordinates for the global
    // position.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = m_window.mapToGlobal(centre);
    // The window system's mouse events, delivered at once: queued, they would reach the window a
    // pass later, when a control still moving (an expanding panel above it) may have left the
    // point, and the click would land on its neighbour.
    using Now = QWindowSystemInterface::SynchronousDelivery;
    // Restarted here, so a watch set up before this click measures from the click to the frame
    // that shows the change.
    m_sinceClick.restart();
    // The move comes first, so the pointer is already over the item when the press arrives.
    QWindowSystemInterface::handleMouseEvent<Now>(&m_window, centre, global, Qt::NoButton, Qt::NoButton,
                                                  QEvent::MouseMove);
    QWindowSystemInterface::handleMouseEvent<Now>(&m_window, centre, global, Qt::LeftButton, Qt::LeftButton,
                                                  QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Now>(&m_window, centre, global, Qt::NoButton, Qt::LeftButton,
                                                  QEvent::MouseButtonRelease);
    answer("clicked " + element->id());
}

// Shared by hover, long press and scroll; it sends the error answer itself, so callers only return
// on null.
ui::ControlElement* TestDriver::visibleElement(const std::string& target, QPointF& centre)
{
    ui::ControlElement* element = findElement(target);
    QQuickItem* item = element ? element->item() : nullptr;
    if (!item || !item->isVisible()) {
        answer("error no such control: " + target);
        return nullptr;
    }
    centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return element;
}

void TestDriver::movePointer(const QPointF& scenePoint)
{
    // Uses the default delivery, not the synchronous delivery that click uses.
    QWindowSystemInterface::handleMouseEvent(&m_window, scenePoint, m_window.mapToGlobal(scenePoint), Qt::NoButton,
                                             Qt::NoButton, QEvent::MouseMove);
}

void TestDriver::hover(const std::string& target)
{
    QPointF centre;
    if (ui::ControlElement* element = visibleElement(target, centre)) {
        movePointer(centre);
        answer("hovered " + element->id());
    }
}

void TestDriver::leave()
{
    // Moves the pointer to the window's bottom-right pixel, still inside the window.
    movePointer(QPointF(m_window.width() - 1, m_window.height() - 1));
    answer("left");
}

void TestDriver::longPress(const std::string& target)
{
    QPointF centre;
    ui::ControlElement* element = visibleElement(target, centre);
    if (!element)
        return;
    const QPointF global = m_window.mapToGlobal(centre);
    movePointer(centre);
    QWindowSystemInterface::handleMouseEvent(&m_window, centre, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    // The release and the answer come only after the hold. The captured centre is reused, so the
    // release lands where the press did even if the control has moved.
    QTimer::singleShot(kLongPressHoldMs, this, [this, centre, global, id = element->id()] {
        QWindowSystemInterface::handleMouseEvent(&m_window, centre, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
        answer("longpressed " + id);
    });
}

void TestDriver::scroll(const std::string& target, int dy)
{
    QPointF centre;
    ui::ControlElement* element = visibleElement(target, centre);
    if (!element)
        return;
    movePointer(centre);
    // A mouse wheel's notches (no pixel delta); turned towards the user (a negative angle) it
    // scrolls down. At least one notch.
    const int notches = dy / kWheelNotch != 0 ? dy / kWheelNotch : (dy < 0 ? -1 : 1);
    // Example: dy 250 gives 2 notches (integer division drops the rest) and an angle of -240,
    // scrolling down. dy 50 or 0 gives one notch down, and dy -50 gives one notch up.
    QWindowSystemInterface::handleWheelEvent(&m_window, centre, m_window.mapToGlobal(centre), QPoint(),
                                             QPoint(0, -notches * kWheelNotch));
    answer("scrolled " + element->id());
}

void TestDriver::resize(int width, int height)
{
    // Answered at the first frame drawn at the new size: the page is laid out for it by then, so
    // a click that follows lands where the controls now are.
    m_resizeAnswer = "resized " + std::to_string(width) + " " + std::to_string(height);
    // onFrameSwapped compares the window size with this and answers only at a frame drawn at
    // exactly this size.
    m_resizeTo = QSize(width, height);
    m_window.resize(width, height);
    m_window.update();
}

void TestDriver::type(const QString& text)
{
    // Queued like a keyboard's events: what has focus receives them from the event loop.
    m_sinceClick.restart(); // a watch then measures from the keys to the frame
    int count = 0;
    for (const QChar c : text) {
        // A letter's key code is its upper-case form, and its text is the character as typed: "a"
        // sends key 'A' with text "a". No modifiers are ever set.
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QWindowSystemInterface::handleKeyEvent(&m_window, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QWindowSystemInterface::handleKeyEvent(&m_window, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        ++count;
    }
    answer("typed " + std::to_string(count));
}

void TestDriver::pressKey(const std::string& name)
{
    // Only the first key combination of the sequence is pressed: "Ctrl+S, X" presses Ctrl+S.
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) {
        answer("error unknown key: " + name);
        return;
    }
    m_sinceClick.restart();
    const QKeyCombination combination = sequence[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The text a key types: printable keys without Ctrl/Alt, and Return and Tab as their characters.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if (key < 0x1000000 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        text = QString(QChar(key)).toLower();
    // Example: "A" types "a"; "Ctrl+A" types nothing; "Escape", a key code at or above 0x1000000,
    // types nothing.
    QWindowSystemInterface::handleKeyEvent(&m_window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent(&m_window, QEvent::KeyRelease, key, modifiers, text);
    answer("pressed " + name);
}

void TestDriver::screenshot(const std::string& path)
{
    // Grabs what the window shows now; a failed grab and a failed save give the same error.
    const QImage image = m_window.grabWindow();
    if (image.isNull() || !image.save(QString::fromStdString(path), "PNG")) {
        answer("error screenshot not saved: " + path);
        return;
    }
    answer("screenshot " + path);
}

void TestDriver::watch(const std::string& target)
{
    ui::AppShell* app = m_boot.appShell();
    ui::ControlElement* element = findElement(target);
    // There is only one watch at a time. A new watch replaces the binding, so the earlier one
    // never answers.
    if (!app || !app->services() || !element) {
        answer("error no such control: " + target);
        return;
    }
    m_watchedId = element->id();
    // Cleared, and the clock restarted, so the time runs from this watch or from a later click or
    // key.
    m_changeApplied = false;
    m_sinceClick.restart();
    m_watch = std::make_unique<ControlBinding>(app->services()->store(), m_watchedId, [this](const ControlViewModel&) {
        // The element applies the change in a pass the store scheduled before this one: the next
        // frame after it draws the change.
        QTimer::singleShot(0, this, [this] {
            // Marked only after the deferred pass; the next swapped frame then sends the answer.
            m_changeApplied = true;
            m_window.update();
        });
    });
}

void TestDriver::get(const std::string& target, const std::string& attribute)
{
    ui::ControlElement* element = findElement(target);
    if (!element || !element->control()) {
        answer("error no such control: " + target);
        return;
    }
    // The answer is "attr <id> <name> <value>"; the value is the last field, may hold spaces, and
    // is empty when the control lacks the attribute.
    answer("attr " + element->id() + " " + attribute + " " + element->control()->attrString(attribute, ""));
}

// The whole tree the client holds, on one line: {id: {"p", "t", "n", "c", "a": {attributes}}}.
void TestDriver::tree()
{
    ui::AppShell* app = m_boot.appShell();
    if (!app || !app->services()) {
        answer("error no page yet");
        return;
    }
    nlohmann::json records = nlohmann::json::object();
    for (const auto& [id, record] : app->services()->store().state().controls) {
        nlohmann::json attrs = nlohmann::json::object();
        for (const auto& [name, value] : record->attrs)
            attrs[name] = value;
        // p is the parent id, t the type, n the name or null, c the child ids, and a the
        // attributes.
        records[id] = {{"p", record->pid}, {"t", record->type}, {"n", record->name ? nlohmann::json(*record->name) : nlohmann::json()},
                       {"c", record->childIds}, {"a", std::move(attrs)}};
    }
    // Compact output on one line; invalid UTF-8 in strings is replaced instead of throwing.
    answer("tree " + records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {
// The first text a visible item below `item` shows, depth first: what the user reads there.
std::optional<QString> shownText(const QQuickItem* item)
{
    // A hidden or fully transparent item hides its whole subtree.
    if (!item->isVisible() || item->opacity() <= 0)
        return std::nullopt;
    // An item whose "text" property is not empty wins over its children.
    if (const QVariant text = item->property("text"); text.isValid() && !text.toString().isEmpty())
        return text.toString();
    for (const QQuickItem* child : item->childItems())
        if (auto found = shownText(child))
            return found;
    return std::nullopt;
}
} // namespace

void TestDriver::text(const std::string& target)
{
    ui::ControlElement* element = findElement(target);
    if (!element || !element->item()) {
        answer("error no such control: " + target);
        return;
    }
    // With no shown text, the answer is "text <id> " with nothing after it.
    answer("text " + element->id() + " " + shownText(element->item()).value_or(QString()).toStdString());
}

bool TestDriver::pageContentShown() const
{
    ui::AppShell* app = m_boot.appShell();
    // The page counts as shown only in the Running stage and once some child of the page element
    // has children of its own.
    if (!app || !app->pageElement() || m_boot.stage() != boot::BootSequence::Stage::Running)
        return false;
    for (const auto& view : app->pageElement()->children())
        if (!view->children().empty())
            return true;
    return false;
}

void TestDriver::onFrameSwapped()
{
    // Reported once for the driver's life.
    if (!m_shownReported && pageContentShown()) {
        m_shownReported = true;
        answer("shown");
    }
    // The resize answer waits for a frame drawn at the requested size.
    if (!m_resizeAnswer.empty() && m_window.size() == m_resizeTo) {
        answer(m_resizeAnswer);
        m_resizeAnswer.clear();
    }
    if (m_frameAsked) {
        m_frameAsked = false;
        answer("frame");
    }
    // Set by the watch's deferred timer, so this is the first frame after the change was applied.
    // Dropping the binding makes the watch answer only once.
    if (m_changeApplied) {
        m_changeApplied = false;
        // Time since the last click, typing, key press or watch, in microseconds.
        const auto micros = m_sinceClick.nsecsElapsed() / 1000;
        m_watch.reset();
        answer("frame " + m_watchedId + " " + std::to_string(micros));
    }
}

} // namespace kelvane::runner
