#pragma once
// The lists family's fixture: the buttons' (fonts, pixels, a backend recording events and
// write-backs in one ordered list) with a stand-in check box — "checkbox" is another family's —
// that behaves as an input below a tile must: it listens to the nearest tile's clicks and, on
// each, toggles, writes "value" and sends "change", exactly as its own tap would.

#include "buttons_fixture.h"
#include "ui/controls/lists/list_tile_clicks.h"

#include <QPointer>
#include <QQuickItem>
#include <QStyleHints>
#include <QWheelEvent>

namespace kelvane::ui::testing {

class StandInCheckBox final : public ControlElement {
public:
    using ControlElement::ControlElement;

    // An 18 px square, as a check box is.
    struct Box : QQuickItem {
        explicit Box(QQuickItem* parent) : QQuickItem(parent) { setImplicitSize(18, 18); }
    };

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override
    {
        return new Box(parentItem);
    }
    void apply(const ControlViewModel& viewModel) override
    {
        m_value = viewModel.control->attrBool("value", false);
        // One listener per input, on the notifier of the tile it is built below.
        ListTileClickNotifier* clicks = listTileClicksAbove(*this);
        if (clicks == m_clicks)
            return;
        QObject::disconnect(m_connection);
        m_clicks = clicks;
        if (clicks)
            m_connection = QObject::connect(clicks, &ListTileClickNotifier::clicked, item(), [this] {
                if (isDisabled())
                    return;
                m_value = !m_value;
                backend().updateControlState(id(), {{"value", m_value ? "true" : "false"}});
                sendEvent("change", m_value ? "true" : "false");
            });
    }

private:
    QPointer<ListTileClickNotifier> m_clicks;
    QMetaObject::Connection m_connection;
    bool m_value = false;
};

class ListsFixture : public ButtonsFixture {
protected:
    ListsFixture()
    {
        context->controlFactories.push_back([](const CreateControlArgs& args) -> std::unique_ptr<ControlElement> {
            if (args.control.type != "checkbox")
                return nullptr;
            return std::make_unique<StandInCheckBox>(args.context, args.control.id, args.parent);
        });
    }
    template <class Kind>
    [[nodiscard]] Kind* element(const std::string& id) const
    {
        return dynamic_cast<Kind*>(find(id));
    }
public:
    // A text record: "ID":{"i":"ID","p":"PARENT","t":"text","value":"VALUE"} with an optional name.
    [[nodiscard]] static std::string text(const std::string& id, const std::string& parent, const std::string& value,
                                          const std::string& name = "")
    {
        return "\"" + id + R"(":{"i":")" + id + R"(","p":")" + parent + R"(","t":"text","c":[])" +
               (name.empty() ? "" : R"(,"n":")" + name + "\"") + R"(,"value":")" + value + "\"}";
    }
protected:
    // A wheel turn of `angle` (eighths of a degree; 120 a notch) at a window point.
    void wheel(QPoint at, QPoint angle)
    {
        QWheelEvent event(at, window.mapToGlobal(at), {}, angle, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&window, &event);
        settle();
    }
    // Presses and holds past the press-and-hold delay, then lets go.
    void longPress(QPoint at)
    {
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        settle();
    }
};

} // namespace kelvane::ui::testing
