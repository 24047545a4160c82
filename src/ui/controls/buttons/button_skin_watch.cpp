/*
 * Connects a template button skin to its element by meta-object indices instead of names.
 * indicesOf resolves, once per skin class name, the property indices the state readers need and
 * the signal-to-slot pairs the skin actually has. Each ButtonSkinWatch connects those pairs when
 * it is constructed. It then reads the states through the cached property indices. A property or
 * signal the skin lacks is skipped: its index stays -1 and reads as false or zero.
 */
#include "ui/controls/buttons/button_skin_watch.h"

#include <QByteArray>
#include <QMetaProperty>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace kelvane::ui {

// The skin type's signal and property indices (-1: the type has none) and the receiver's slots.
struct SkinIndices {
    QByteArray type; // the class name (each QML object has a meta-object of its own; its type's name is shared)
    int hovered = -1, down = -1, pressed = -1, visualFocus = -1, checked = -1, pressX = -1, pressY = -1;
    std::vector<std::pair<int, int>> connections; // signal → slot
};

namespace {

const SkinIndices& indicesOf(const QMetaObject* type)
{
    // A handful of skin types in a process; looked up on the UI thread only.
    static std::vector<std::unique_ptr<SkinIndices>> known;
    // The entries are held through unique_ptr, so the references handed out (each watch keeps one
    // as m_indices) stay valid when the vector reallocates.
    for (const auto& k : known)
        if (k->type == type->className())
            return *k;
    auto k = std::make_unique<SkinIndices>();
    k->type = type->className();
    k->hovered = type->indexOfProperty("hovered");
    k->down = type->indexOfProperty("down");
    k->pressed = type->indexOfProperty("pressed");
    k->visualFocus = type->indexOfProperty("visualFocus");
    k->checked = type->indexOfProperty("checked");
    k->pressX = type->indexOfProperty("pressX");
    k->pressY = type->indexOfProperty("pressY");
    const QMetaObject& watch = ButtonSkinWatch::staticMetaObject;
    // Several state signals share stateChanged, and canceled ends a press the same way released
    // does; a pair is kept only when the skin has the signal and the watch has the slot.
    const std::pair<const char*, const char*> pairs[] = {
        {"clicked()", "clicked()"},           {"pressAndHold()", "pressAndHold()"},
        {"hoveredChanged()", "hoveredChanged()"}, {"downChanged()", "stateChanged()"},
        {"pressedChanged()", "stateChanged()"}, {"visualFocusChanged()", "stateChanged()"},
        {"checkedChanged()", "stateChanged()"}, {"enabledChanged()", "stateChanged()"},
        {"pressed()", "pressed()"},           {"released()", "released()"},
        {"canceled()", "released()"},
    };
    for (const auto& [signal, slot] : pairs) {
        const int s = type->indexOfSignal(signal);
        const int r = watch.indexOfSlot(slot);
        if (s >= 0 && r >= 0)
            k->connections.emplace_back(s, r);
    }
    known.push_back(std::move(k));
    return *known.back();
}

bool readBool(const QObject* o, int index)
{
    // An index of -1 reads as false without touching the meta-object.
    return index >= 0 && o->metaObject()->property(index).read(o).toBool();
}

} // namespace

ButtonSkinWatch::ButtonSkinWatch(QQuickItem* skin, ButtonSkinListener& listener)
    : QObject(skin), m_skin(skin), m_listener(listener), m_indices(&indicesOf(skin->metaObject()))
{
    for (const auto& [signal, slot] : m_indices->connections)
        QMetaObject::connect(skin, signal, this, slot);
}

bool ButtonSkinWatch::hovered() const { return readBool(m_skin, m_indices->hovered); }
bool ButtonSkinWatch::visualFocus() const { return readBool(m_skin, m_indices->visualFocus); }

ControlStates ButtonSkinWatch::states() const
{
    ControlStates s;
    if (hovered())
        s = s.with(ControlState::hovered);
    // Either "down" or "pressed" being true counts as pressed, so a skin that exposes only one of
    // them still reports presses.
    if (readBool(m_skin, m_indices->down) || readBool(m_skin, m_indices->pressed))
        s = s.with(ControlState::pressed);
    if (visualFocus())
        s = s.with(ControlState::focused);
    if (readBool(m_skin, m_indices->checked))
        s = s.with(ControlState::selected);
    if (!m_skin->isEnabled())
        s = s.with(ControlState::disabled);
    return s;
}

void ButtonSkinWatch::pressed()
{
    const QMetaObject* type = m_skin->metaObject();
    // A skin without pressX or pressY reports 0 for that coordinate.
    const double x = m_indices->pressX >= 0 ? type->property(m_indices->pressX).read(m_skin).toDouble() : 0;
    const double y = m_indices->pressY >= 0 ? type->property(m_indices->pressY).read(m_skin).toDouble() : 0;
    m_listener.skinPressed(QPointF(x, y));
}

} // namespace kelvane::ui
