// Text field figures, through the real path — real key events delivered by the window to the
// focused field, the value written back to the store and encoded for the Python side, the
// "change" event encoded as the session frames it, and the frame drawn:
//  - one key press → the "change" frame ready to send (value write-back included), median and p99;
//  - one key press → the field's next frame drawn, median and p99;
//  - pasting 100 000 characters into a multi-line field → the frame showing them, and whether
//    every character arrived (in the editor and in the written-back value).
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "core/protocol/messages.h"
#include "support/offscreen_shell.h"
#include "ui/controls/textinputs/text_input_base.h"
#include "ui/style/fonts.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::ui;

namespace {

// Frames what the field sends as the session does (JSON envelope behind a 4-byte length) and
// notes when the "change" frame was ready; applies write-backs to the store as the session does.
class FramingBackend : public bench::NullBackend {
public:
    Store* store = nullptr;
    QElapsedTimer* clock = nullptr;
    qint64 changeAtNs = -1;
    std::size_t lastValueLength = 0;
    void triggerControlEvent(const std::string& id, const std::string& name,
                             const std::optional<std::string>& data) override
    {
        const std::string frame = frameOf(protocol::encodePageEvent(id, name, data));
        if (name == "change")
            changeAtNs = clock->nsecsElapsed();
        (void)frame;
    }
    void updateControlState(const std::string& id, const net::ControlProps& props, bool client, bool) override
    {
        protocol::PropsEntry entry{id, {}};
        for (const auto& [k, v] : props) {
            entry.values.emplace_back(k, v);
            if (k == "value")
                lastValueLength = QString::fromStdString(v).size();
        }
        const std::string frame = frameOf(protocol::encodeUpdateControlProps({entry}));
        (void)frame;
        if (client && store) {
            UpdateControlPropsAction action;
            protocol::PropsEntry local{id, {}};
            for (const auto& [k, v] : props)
                local.values.emplace_back(k, v);
            action.props = {local};
            store->dispatch(std::move(action));
        }
    }

private:
    static std::string frameOf(const std::string& json)
    {
        std::string out(4, '\0');
        const auto n = std::uint32_t(json.size());
        out[0] = char(n >> 24);
        out[1] = char(n >> 16);
        out[2] = char(n >> 8);
        out[3] = char(n);
        return out + json;
    }
};

struct Shell {
    QQmlEngine engine;
    QQuickWindow window;
    Store store;
    FramingBackend backend;
    ElementContext context{store, backend, engine};
    std::unique_ptr<ControlElement> page;
    QElapsedTimer clock;

    explicit Shell(const std::string& fieldAttrs)
    {
        window.resize(800, 600);
        window.show();
        backend.store = &store;
        backend.clock = &clock;
        const std::string message =
            R"({"action":"registerWebClient","payload":{"error":"","appInactive":false,"session":{"id":"s","controls":{)"
            R"("page":{"i":"page","p":"","t":"page","c":["v"]},"v":{"i":"v","p":"page","t":"view","c":["f"]},)"
            R"("f":{"i":"f","p":"v","t":"textfield","c":[],"label":"Name","onchange":"true")" +
            fieldAttrs + "}}}}}";
        if (auto action = actionFromMessage(protocol::decodeMessage(message)))
            store.dispatch(std::move(*action));
        page = createControlElement(context, *store.state().get("page"), nullptr);
        page->mount(window.contentItem());
        page->item()->setSize(window.size());
        frame();
        field()->editor()->forceActiveFocus();
        frame();
        clock.start();
    }
    ~Shell() { page.reset(); }
    TextInputBase* field() const
    {
        for (const auto& view : page->children())
            for (const auto& child : view->children())
                if (auto* f = dynamic_cast<TextInputBase*>(child.get()))
                    return f;
        return nullptr;
    }
    void frame()
    {
        QCoreApplication::processEvents();
        context.flush();
        (void)window.grabWindow();
    }
    void key(int key, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&window, &release);
    }
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    registerStyleFonts();

    // Key → "change" frame, and key → next frame, over 1 000 keys (the field cleared every 50).
    constexpr int kKeys = 1000;
    std::vector<double> toChange, toFrame;
    {
        Shell shell("");
        for (int i = 0; i < kKeys; ++i) {
            if (i % 50 == 0) {
                shell.key(Qt::Key_A, QString(), Qt::ControlModifier);
                shell.key(Qt::Key_Backspace, QString());
                shell.frame();
            }
            const QChar ch = QChar(u'a' + i % 26);
            shell.backend.changeAtNs = -1;
            const qint64 start = shell.clock.nsecsElapsed();
            shell.key(Qt::Key_A + i % 26, QString(ch));
            const qint64 sent = shell.backend.changeAtNs;
            shell.frame();
            const qint64 drawn = shell.clock.nsecsElapsed();
            if (sent < 0) {
                std::fprintf(stderr, "key %d sent no change\n", i);
                return 1;
            }
            toChange.push_back(double(sent - start) / 1e3);
            toFrame.push_back(double(drawn - start) / 1e3);
        }
    }
    std::printf("key -> \"change\" frame ready  median %7.1f us   p99 %7.1f us   (%d keys)\n",
                percentile(toChange, 0.5), percentile(toChange, 0.99), kKeys);
    std::printf("key -> next frame drawn      median %7.1f us   p99 %7.1f us   (60 Hz frame: 16 667 us)\n",
                percentile(toFrame, 0.5), percentile(toFrame, 0.99));

    // Paste 100 000 characters into a multi-line field.
    constexpr int kPaste = 100000;
    QString text;
    text.reserve(kPaste);
    for (int i = 0; i < kPaste; ++i)
        text += (i % 80 == 79) ? QChar(u'\n') : QChar(u'a' + i % 26);
    std::vector<double> pastes, inserts;
    bool complete = true;
    for (int run = 0; run < 3; ++run) {
        Shell shell(R"(,"multiline":"true","maxLines":"10")");
        QGuiApplication::clipboard()->setText(text);
        QElapsedTimer timer;
        timer.start();
        shell.key(Qt::Key_V, QString(), Qt::ControlModifier);
        inserts.push_back(double(timer.nsecsElapsed()) / 1e6);
        shell.frame();
        pastes.push_back(double(timer.nsecsElapsed()) / 1e6);
        complete = complete && shell.field()->text().size() == kPaste && shell.backend.lastValueLength == std::size_t(kPaste);
    }
    std::printf("paste of %d characters -> frame  best %7.1f ms   worst %7.1f ms   every character arrived: %s\n",
                kPaste, *std::min_element(pastes.begin(), pastes.end()), *std::max_element(pastes.begin(), pastes.end()),
                complete ? "yes" : "NO");
    std::printf("  of which the paste itself (editor, write-back, change)  best %7.1f ms\n",
                *std::min_element(inserts.begin(), inserts.end()));
    return complete ? 0 : 1;
}
