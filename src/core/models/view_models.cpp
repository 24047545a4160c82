/*
 * Builds view models from the store's AppState. They cover a control with its present children, a
 * visible subtree, several controls by id, the nearest radio-group ancestor, the page's routes and
 * the target platform. Each fromState reads records through state.find or state.get and holds
 * ControlPtr handles. Lookups that must succeed go through requireControl, which throws
 * std::out_of_range.
 */
#include "core/models/view_models.h"

#include "core/util/text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kelvane {

bool sameControls(const std::vector<ControlPtr>& a, const std::vector<ControlPtr>& b)
{
    // Lists of different length differ at once. Otherwise order matters: the same controls in
    // another order are not the same.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameControl(a[i], b[i]))
            return false;
    return true;
}

std::optional<ControlViewModel> ControlViewModel::fromState(const AppState& state, std::string_view id)
{
    const auto* record = state.find(id);
    if (!record)
        return std::nullopt;
    ControlViewModel model{*record, {}};
    model.children.reserve((*record)->childIds.size());
    // Child ids with no record are skipped, so children can be shorter than childIds; the reserve
    // is only an upper bound.
    for (const auto& childId : (*record)->childIds)
        if (const auto* child = state.find(childId))
            model.children.push_back(*child);
    return model;
}

namespace {
ControlTreeViewModel treeOf(const AppState& state, const ControlPtr& control, std::vector<const Control*>& path)
{
    ControlTreeViewModel model{control, {}};
    // path holds only the current ancestor chain, pushed on entry and popped on exit. A control
    // reached through two separate branches therefore appears in both.
    path.push_back(control.get());
    for (const auto& childId : control->childIds) {
        // An invisible child is dropped along with its whole subtree.
        const auto* child = state.find(childId);
        // A child that is its own ancestor (a cyclic tree) is left out rather than followed forever.
        if (child && (*child)->isVisible() && std::find(path.begin(), path.end(), child->get()) == path.end())
            model.children.push_back(treeOf(state, *child, path));
    }
    path.pop_back();
    return model;
}
} // namespace

ControlTreeViewModel ControlTreeViewModel::fromState(const AppState& state, const ControlPtr& control)
{
    std::vector<const Control*> path;
    return treeOf(state, control, path);
}

ControlsViewModel ControlsViewModel::fromState(const AppState& state, const std::vector<std::string>& ids)
{
    ControlsViewModel model;
    for (const auto& id : ids)
        if (auto view = ControlViewModel::fromState(state, id))
            model.controlViews.push_back(std::move(*view));
    return model;
}

ControlAncestorViewModel ControlAncestorViewModel::fromState(const AppState& state, std::string_view id)
{
    ControlPtr current = state.get(id);
    // A parent chain that loops would otherwise never end.
    for (std::size_t steps = 0; current && !current->pid.empty() && steps <= state.controls.size(); ++steps) {
        current = state.get(current->pid);
        if (current && current->type == "radiogroup")
            return {current};
    }
    return {};
}

namespace {
ControlPtr requireControl(const AppState& state, std::string_view id)
{
    auto control = state.get(id);
    if (!control)
        throw std::out_of_range("control \"" + std::string(id) + "\" is missing");
    return control;
}
} // namespace

RoutesViewModel RoutesViewModel::fromState(const AppState& state)
{
    RoutesViewModel model;
    model.page = requireControl(state, "page");
    model.isLoading = state.isLoading;
    model.error = state.error;
    for (const auto& childId : model.page->childIds) {
        // Every child id of the page must have a record, or std::out_of_range is thrown.
        auto child = requireControl(state, childId);
        // Only the first "offstage" child that has a visible child contributes; a later offstage
        // is read only while the list is still empty.
        if (child->type == "offstage") {
            if (model.offstageControls.empty())
                for (const auto& offstageId : child->childIds)
                    if (auto offstage = requireControl(state, offstageId); offstage->isVisible())
                        model.offstageControls.push_back(offstage);
        } else if (child->isVisible()) {
            // Visible children that are not "offstage" become the route views, in page order.
            model.views.push_back(child);
        }
    }
    return model;
}

// Chosen at compile time; any platform that is neither Apple nor Windows reports Linux.
TargetPlatform hostPlatform()
{
#if defined(__APPLE__)
    return TargetPlatform::MacOS;
#elif defined(_WIN32)
    return TargetPlatform::Windows;
#else
    return TargetPlatform::Linux;
#endif
}

TargetPlatform pagePlatform(const AppState& state)
{
    static constexpr std::array<std::pair<std::string_view, TargetPlatform>, 6> kNames = {{
        {"android", TargetPlatform::Android},
        {"fuchsia", TargetPlatform::Fuchsia},
        {"ios", TargetPlatform::IOS},
        {"linux", TargetPlatform::Linux},
        {"macos", TargetPlatform::MacOS},
        {"windows", TargetPlatform::Windows},
    }};
    auto page = requireControl(state, "page");
    // Lowercased, so "iOS" matches "ios". An absent or unknown platform falls back to the host
    // platform.
    const std::string wanted = text::toLower(page->attrString("platform", ""));
    for (const auto& [name, platform] : kNames)
        if (name == wanted)
            return platform;
    return hostPlatform();
}

} // namespace kelvane
