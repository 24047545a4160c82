#include "ui/controls/pickers/wheel.h"

#include "ui/element/element_context.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace kelvane::ui {

namespace {

// Gives the wheel keyboard focus when its rows are pressed, and lets the press go on to them.
// It only watches: a pointer handler above the rows would take a grab of its own, and the
// scrolling views around the wheel would then see the drag first and take it from the rows.
class PressTakesFocus final : public QObject {
public:
    PressTakesFocus(QQuickItem* wheel, QObject* parent) : QObject(parent), m_wheel(wheel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) && m_wheel &&
            m_wheel->isEnabled() && !m_wheel->hasActiveFocus())
            m_wheel->forceActiveFocus(Qt::MouseFocusReason);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QQuickItem> m_wheel;
};

} // namespace

Wheel::Wheel(ElementContext& context, QQuickItem* parent, std::function<void(int)> settled)
    : m_skin(context.createStyleItem(QStringLiteral("Wheel"), parent)), m_settled(std::move(settled))
{
    if (!m_skin)
        return;
    SignalRelay::connect(m_skin, "settled()", [this] { onSettled(); });
    // The rows are a view that the tumbler's content makes (and makes anew when looping changes).
    if (auto* content = qvariant_cast<QQuickItem*>(m_skin->property("contentItem"))) {
        auto* watcher = new PressTakesFocus(m_skin, content);
        auto watchViews = [content, watcher] {
            for (QQuickItem* view : content->childItems())
                view->installEventFilter(watcher); // once per object, however often asked
        };
        watchViews();
        QObject::connect(content, &QQuickItem::childrenChanged, watcher, watchViews);
    }
}

Wheel::~Wheel()
{
    if (m_skin) {
        // The rows' controls are their owners' again: they leave the wheel before it goes.
        setSkinProperty(m_skin, "items", QVariantList{});
        delete m_skin.data();
    }
}

void Wheel::setLook(const WheelLook& look)
{
    if (!m_skin)
        return;
    setSkinProperty(m_skin, "itemExtent", look.itemExtent);
    setSkinProperty(m_skin, "magnification", look.magnification);
    setSkinProperty(m_skin, "useMagnifier", look.useMagnifier);
    setSkinProperty(m_skin, "squeeze", look.squeeze);
    setSkinProperty(m_skin, "diameterRatio", look.diameterRatio);
    setSkinProperty(m_skin, "offAxisFraction", look.offAxisFraction);
    setSkinProperty(m_skin, "looping", look.looping);
}

void Wheel::setLabels(const QStringList& labels)
{
    if (!m_skin)
        return;
    const QScopedValueRollback applying(m_applying, true);
    const int keep = row();
    setSkinProperty(m_skin, "labels", labels);
    setSkinProperty(m_skin, "labelBase", -1);
    setSkinProperty(m_skin, "itemCount", int(labels.size()));
    setRow(keep);
}

void Wheel::setNumbers(int base, int count)
{
    if (!m_skin)
        return;
    const QScopedValueRollback applying(m_applying, true);
    const int keep = row();
    setSkinProperty(m_skin, "labels", QStringList{});
    setSkinProperty(m_skin, "labelBase", base);
    setSkinProperty(m_skin, "itemCount", std::max(0, count));
    setRow(keep);
}

void Wheel::setItems(const QList<QQuickItem*>& items)
{
    if (!m_skin)
        return;
    const QScopedValueRollback applying(m_applying, true);
    const int keep = row();
    QVariantList list;
    for (QQuickItem* item : items)
        list.push_back(QVariant::fromValue(item));
    setSkinProperty(m_skin, "items", list);
    setSkinProperty(m_skin, "itemCount", int(items.size()));
    setRow(keep);
}

void Wheel::setEnabledRange(int from, int to)
{
    if (!m_skin)
        return;
    setSkinProperty(m_skin, "enabledFrom", from);
    setSkinProperty(m_skin, "enabledTo", to);
}

void Wheel::setWidth(double width)
{
    if (m_skin)
        m_skin->setWidth(width);
}

void Wheel::setRow(int row)
{
    if (!m_skin)
        return;
    const int rows = count();
    row = rows > 0 ? std::clamp(row, 0, rows - 1) : -1;
    const QScopedValueRollback applying(m_applying, true);
    m_reported = row;
    if (m_skin->property("currentIndex").toInt() != row)
        setSkinProperty(m_skin, "currentIndex", row);
}

int Wheel::row() const { return m_skin ? m_skin->property("currentIndex").toInt() : -1; }

int Wheel::count() const { return m_skin ? m_skin->property("itemCount").toInt() : 0; }

void Wheel::onSettled()
{
    const int now = row();
    // Rows set from here (and the tumbler's own settling while they change) are not the user's.
    if (m_applying || now < 0 || now == m_reported)
        return;
    m_reported = now;
    if (m_settled)
        m_settled(now);
}

} // namespace kelvane::ui
