/*
 * Backs the "dragtarget" control: its first visible child sits in a drop area whose handler calls
 * become the control's events. apply picks the content, shows an error box when there is none, and
 * records the group. enter accepts only a payload whose JSON object has a string "id" and a group
 * equal to this target's. move and accept events carry the source id and the feedback's scene
 * position as JSON, while leave carries only the id.
 */
#include "ui/controls/gestures/drag_target_control.h"

#include "ui/controls/gestures/gesture_support.h"

#include "ui/controls/gestures/drag_and_drop.h"
#include "ui/controls/layout/container_control.h"
#include "ui/element/skin_property.h"

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {
// The payload's id and group; nothing when it is not the object a draggable carries.
struct Payload {
    std::string id, group;
};
// Parsing with exceptions off yields a discarded value on bad text, which is no object, so it
// gives nullopt. A missing or non-string group becomes empty, so `{"id":"a"}` matches a target
// whose "group" attribute is absent.
std::optional<Payload> decodePayload(const std::string& text)
{
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_object() || !value.contains("id") || !value["id"].is_string())
        return std::nullopt;
    Payload payload{value["id"].get<std::string>(), {}};
    if (value.contains("group") && value["group"].is_string())
        payload.group = value["group"].get<std::string>();
    return payload;
}
} // namespace

QQuickItem* DragTargetControl::createItems(QQuickItem* parentItem)
{
    m_area = new gestures::DropAreaItem(parentItem);
    m_area->setHandlers({
        .enter = [this](const std::string& payload) { return enter(payload); },
        .move = [this](const std::string& payload, QPointF scene) { sendEvent("move", eventData(payload, scene)); },
        .drop = [this](const std::string& payload, QPointF scene) { sendEvent("accept", eventData(payload, scene)); },
        .leave =
            [this](const std::string& payload) {
                const auto decoded = decodePayload(payload);
                // A payload that does not decode still sends leave, with an empty id.
                sendEvent("leave", decoded ? decoded->id : std::string());
            },
    });
    return m_area;
}

void DragTargetControl::apply(const ControlViewModel& viewModel)
{
    m_group = viewModel.control->attrString("group", "");
    const ControlPtr content = firstVisibleChild(viewModel.children);
    // At most one child is reconciled, so `children` holds zero or one.
    const auto& children = reconcileChildren(content ? std::vector<ControlPtr>{content} : std::vector<ControlPtr>{}, m_area);
    if (children.empty()) {
        if (!m_errorBox)
            m_errorBox = context().createStyleItem(QStringLiteral("ErrorBox"), m_area);
        if (m_errorBox)
            setSkinProperty(m_errorBox, "message", QString::fromUtf8(kMissingContent));
    }
    if (m_errorBox)
        m_errorBox->setVisible(children.empty());
    // A target without content takes nothing: its area is the error box, which is no target.
    m_hasContent = !children.empty();
    // With no content this is the error box, which stays null if no style item could be made.
    m_area->setChild(children.empty() ? m_errorBox : children.front()->item());
    childHintsChanged();
}

bool DragTargetControl::enter(const std::string& payload)
{
    // Refused before decoding, so no "will_accept" event is sent.
    if (!m_hasContent)
        return false;
    const auto decoded = decodePayload(payload);
    const bool accepted = decoded && decoded->group == m_group;
    sendEvent("will_accept", accepted ? "true" : "false");
    return accepted;
}

std::string DragTargetControl::eventData(const std::string& payload, QPointF scene) const
{
    const auto decoded = decodePayload(payload);
    // ordered_json keeps the written key order, e.g. `{"src_id":"d1","x":10.5,"y":20.0}`.
    return nlohmann::ordered_json{{"src_id", decoded ? decoded->id : std::string()}, {"x", scene.x()}, {"y", scene.y()}}
        .dump();
}

// The first child is the content whenever apply found one.
void DragTargetControl::childHintsChanged() { gestures::followContentSize(*m_area, children().empty() ? nullptr : children().front().get()); }

} // namespace kelvane::ui
