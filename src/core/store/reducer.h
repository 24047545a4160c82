#pragma once
// appReducer: the one place where the application state changes.

#include "core/app_state.h"
#include "core/store/actions.h"
#include "core/store/effects.h"

#include <string>
#include <vector>

namespace kelvane {

// What a dispatch changed, for the observers.
struct ChangeSet {
    // Ids whose records were added, replaced or removed.
    std::vector<std::string> controlIds;
    // Parents (before the action) of records that were replaced or removed: their children lists may
    // be unchanged while a child record is gone.
    std::vector<std::string> previousParentIds;
    // Any field other than the controls map may have changed (route, size, loading, …).
    bool pageStateChanged = false;
    // The whole map was replaced (a registration): every observer must re-evaluate.
    bool treeReplaced = false;

    [[nodiscard]] bool empty() const
    {
        return controlIds.empty() && previousParentIds.empty() && !pageStateChanged && !treeReplaced;
    }
};

struct ReduceResult {
    ChangeSet changed;
    std::vector<Effect> effects;
};

// Applies `action` to `state` in place with the strong guarantee: if it throws, `state` is exactly as
// it was. Cost: O(records the action touches), independent of the size of the tree (a registration
// replaces the map at the cost of moving it in).
// The action is consumed: a registration moves its tree into the state instead of copying it.
[[nodiscard]] ReduceResult appReducer(AppState& state, Action&& action);

// Builds the page attributes for a window's geometry and state ("" for unknown values), in order
// windowwidth, windowheight, windowtop, windowleft, windowminimized, windowmaximized, windowfocused,
// windowfullscreen.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> windowMediaProps(const WindowMediaData& media);

} // namespace kelvane
