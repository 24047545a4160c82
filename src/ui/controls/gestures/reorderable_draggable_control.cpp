/*
 * Turns its content into a drag handle for one item of the nearest reorderable list above it.
 * apply takes the index and the first visible child: with both valid, the content goes into the
 * box and the handle is armed with the index; otherwise an error box takes the content's place and
 * the handle takes no button. A press on an armed handle walks up to the list and asks it to start
 * the drag.
 */
#include "ui/controls/gestures/reorderable_draggable_control.h"

#include "ui/controls/gestures/gesture_support.h"

#include "ui/element/skin_property.h"
#include "ui/layout/reorder_layout.h"

#include <QCursor>
#include <QMouseEvent>

#include <optional>

namespace kelvane::ui {
namespace {
// The handle: a press on it arms the drag of its item in the list around it.
class HandleItem final : public BoxLayoutItem {
public:
    explicit HandleItem(QQuickItem* parent) : BoxLayoutItem(parent) {}
    // Without an index the handle accepts no mouse button, so presses go on to the items beneath,
    // and the cursor reverts to the inherited one.
    void setIndex(std::optional<std::size_t> index)
    {
        m_index = index;
        setAcceptedMouseButtons(index ? Qt::LeftButton : Qt::NoButton);
        if (index)
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ReorderLayoutItem* list = nullptr;
        for (QQuickItem* up = parentItem(); up && !list; up = up->parentItem())
            list = qobject_cast<ReorderLayoutItem*>(up);
        // The list counts a header among its items; the index counts the items only.
        const std::size_t first = list ? list->firstReorderable() : 0;
        // The press is kept only when a list was found, the handle is armed and the list takes it;
        // for example, index 2 under a list whose first reorderable entry is 1 asks for entry 3.
        event->setAccepted(list && m_index && list->pressHandle(first + *m_index, event->scenePosition()));
    }

private:
    std::optional<std::size_t> m_index;
};
} // namespace

QQuickItem* ReorderableDraggableControl::createItems(QQuickItem* parentItem)
{
    m_box = new HandleItem(parentItem);
    return m_box;
}

void ReorderableDraggableControl::apply(const ControlViewModel& viewModel)
{
    const auto index = viewModel.control->attrInt("index");
    auto* handle = static_cast<HandleItem*>(m_box);
    // The content is the first visible child, whatever its name.
    std::vector<ControlPtr> visible;
    for (const auto& child : viewModel.children)
        if (child->isVisible()) {
            visible.push_back(child);
            break;
        }
    // A missing or negative index is reported before missing content, so when both are wrong the
    // message is kInvalidIndex.
    const char* error = !index || *index < 0 ? kInvalidIndex : visible.empty() ? kMissingContent : nullptr;
    const auto& children = reconcileChildren(error ? std::vector<ControlPtr>{} : visible, m_box);
    handle->setIndex(error ? std::nullopt : std::optional<std::size_t>(std::size_t(*index)));
    // The error box is made on the first error and then kept, only hidden while the attributes are
    // valid.
    if (error && !m_errorBox)
        m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_box);
    if (m_errorBox) {
        if (error)
            setSkinProperty(m_errorBox, "message", QString::fromUtf8(error));
        m_errorBox->setVisible(error != nullptr);
    }
    m_box->setChild(error ? m_errorBox : children.front()->item());
    childHintsChanged();
}

void ReorderableDraggableControl::childHintsChanged() { gestures::followContentSize(*m_box, children().empty() ? nullptr : children().front().get()); }

} // namespace kelvane::ui
