#pragma once
// The control factory: one explicit table from type name to element constructor.

#include "ui/element/control_element.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <string_view>

namespace kelvane::ui {

// The element for `record` under `parent`. The context's extension factories are asked first, in
// order; then the built-in table. A kind not built yet shows an error box saying so; an unknown
// type shows "Unknown control: " and the type as received; a control placed with "left", "top",
// "right" or "bottom" outside a stack or page (and not animated) shows the positioning error box.
// Not mounted. The element's build key is set: see buildKeyFor.
[[nodiscard]] std::unique_ptr<ControlElement> createControlElement(ElementContext& context, const Control& record,
                                                                   ControlElement* parent);

// What decides whether an existing element can show `record` under `parent`: its type and whether
// it is misplaced by absolute position. O(1).
[[nodiscard]] std::string buildKeyFor(const Control& record, const ControlElement* parent);

// The table from type name to constructor. Each control family fills its part in its own file.
using ControlConstructor =
    std::function<std::unique_ptr<ControlElement>(ElementContext&, std::string, ControlElement*)>;
using ControlKindTable = std::unordered_map<std::string_view, ControlConstructor>;

template <typename Kind>
[[nodiscard]] ControlConstructor constructorOf()
{
    return [](ElementContext& context, std::string id, ControlElement* parent) {
        return std::make_unique<Kind>(context, std::move(id), parent);
    };
}

// One registration function per family, in the family's folder (ui/page/page_kinds.cpp,
// ui/controls/<family>/<family>_kinds.cpp).
void registerPageKinds(ControlKindTable& table);
void registerLayoutKinds(ControlKindTable& table);
void registerDisplayKinds(ControlKindTable& table);
void registerTextKinds(ControlKindTable& table);
void registerMarkdownKinds(ControlKindTable& table);
void registerButtonKinds(ControlKindTable& table);
void registerAppKinds(ControlKindTable& table);
void registerCanvasKinds(ControlKindTable& table);
void registerGestureKinds(ControlKindTable& table);
void registerServiceKinds(ControlKindTable& table);
void registerNavigationKinds(ControlKindTable& table);
void registerListKinds(ControlKindTable& table);
void registerChoiceKinds(ControlKindTable& table);
void registerTextInputKinds(ControlKindTable& table);
void registerChartKinds(ControlKindTable& table);
void registerDialogKinds(ControlKindTable& table);
void registerPickerKinds(ControlKindTable& table);

// Whether `type` (lower case) is one of the names the protocol defines.
[[nodiscard]] bool isKnownControlType(std::string_view type);

} // namespace kelvane::ui
