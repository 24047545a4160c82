#include "ui/controls/pickers/wheel.h"

#include "ui/element/element_context.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace kelvane::ui {

Wheel::Wheel(ElementContext& context, QQuickItem* parent, std::function<void(int)> settled)
    : m_skin(context.createStyleItem(QStringLiteral("Wheel"), parent)), m_settled(std::move(settled))
{
    if (m_skin)
        SignalRelay::connect(m_skin, "settled()", [this] { onSettled(); });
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
