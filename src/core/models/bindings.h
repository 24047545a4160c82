#pragma once
// Store bindings: an observer with a converter (state → view model), a distinct test (only a
// view model that differs from the last one is passed on) and an optional ignore test.

#include "core/models/view_models.h"
#include "core/store/store.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace kelvane {

// Observes one control: re-evaluates only when its record or a direct child record changed.
// States in which the id is absent are ignored (the element keeps its last view until its
// parent drops it). O(children) per re-evaluation.
class ControlBinding final : public StoreObserver {
public:
    using Listener = std::function<void(const ControlViewModel&)>;

    ControlBinding(Store& store, std::string id, Listener onChange)
        : StoreObserver(store, id), m_id(std::move(id)), m_onChange(std::move(onChange))
    {
        m_viewModel = ControlViewModel::fromState(store.state(), m_id);
    }

    // The view model of the first build or of the last change; nullopt if the id was never present.
    [[nodiscard]] const std::optional<ControlViewModel>& viewModel() const { return m_viewModel; }

protected:
    void reevaluate(const ObserverCause& cause) override
    {
        const AppState& state = store().state();
        if (!state.find(m_id))
            return;
        // A replaced child record alone is patched in place: O(1) per child, so a column of
        // 100 000 children does not rebuild its list when one of them changes.
        if (!cause.everything && !cause.ownRecord && m_viewModel && patchChildren(state, cause.childIds))
            return;
        auto next = ControlViewModel::fromState(state, m_id);
        m_childIndex.clear();
        if (m_viewModel && *next == *m_viewModel)
            return;
        m_viewModel = std::move(next);
        if (m_onChange)
            m_onChange(*m_viewModel);
    }

private:
    // false when the change cannot be patched (a child appeared or vanished) and needs a full pass.
    bool patchChildren(const AppState& state, const std::vector<std::string_view>& childIds)
    {
        if (m_childIndex.empty()) {
            for (std::size_t i = 0; i < m_viewModel->children.size(); ++i)
                if (!m_childIndex.emplace(m_viewModel->children[i]->id, i).second)
                    return false; // an id listed twice: only a full pass keeps both places right
        }
        bool changed = false;
        for (auto childId : childIds) {
            auto it = m_childIndex.find(childId);
            const ControlPtr* record = state.find(childId);
            if (it == m_childIndex.end() || !record)
                return false;
            const std::size_t index = it->second;
            ControlPtr& slot = m_viewModel->children[index];
            changed = changed || !sameControl(slot, *record);
            // The key views the record's id: re-key it on the record that stays alive.
            m_childIndex.erase(it);
            slot = *record;
            m_childIndex.emplace(slot->id, index);
        }
        if (changed && m_onChange)
            m_onChange(*m_viewModel);
        return true;
    }

    std::string m_id;
    Listener m_onChange;
    std::optional<ControlViewModel> m_viewModel;
    // Child id → position in m_viewModel->children; built on the first patch after a full pass.
    std::unordered_map<std::string_view, std::size_t> m_childIndex;
};

// Observes anything derived from the whole state; re-evaluates after every dispatch.
template <typename ViewModel>
class StateBinding final : public StoreObserver {
public:
    using Converter = std::function<ViewModel(const AppState&)>;
    using IgnoreTest = std::function<bool(const AppState&)>;
    using Listener = std::function<void(const ViewModel&)>;

    StateBinding(Store& store, Converter converter, Listener onChange, IgnoreTest ignore = {})
        : StoreObserver(store, std::nullopt), m_converter(std::move(converter)), m_ignore(std::move(ignore)),
          m_onChange(std::move(onChange)), m_viewModel(m_converter(store.state()))
    {
    }

    [[nodiscard]] const ViewModel& viewModel() const { return m_viewModel; }

protected:
    void reevaluate(const ObserverCause&) override
    {
        if (m_ignore && m_ignore(store().state()))
            return;
        ViewModel next = m_converter(store().state());
        if (next == m_viewModel)
            return;
        m_viewModel = std::move(next);
        if (m_onChange)
            m_onChange(m_viewModel);
    }

private:
    Converter m_converter;
    IgnoreTest m_ignore;
    Listener m_onChange;
    ViewModel m_viewModel;
};

// The binding operations controls use.
[[nodiscard]] inline auto withControls(Store& store, std::vector<std::string> ids,
                                       std::function<void(const ControlsViewModel&)> onChange)
{
    auto converter = [ids](const AppState& s) { return ControlsViewModel::fromState(s, ids); };
    auto ignore = [ids](const AppState& s) {
        for (const auto& id : ids)
            if (!s.find(id))
                return true;
        return false;
    };
    return std::make_unique<StateBinding<ControlsViewModel>>(store, converter, std::move(onChange), ignore);
}

[[nodiscard]] inline auto withControlTree(Store& store, ControlPtr control,
                                          std::function<void(const ControlTreeViewModel&)> onChange)
{
    auto converter = [control](const AppState& s) { return ControlTreeViewModel::fromState(s, control); };
    return std::make_unique<StateBinding<ControlTreeViewModel>>(store, converter, std::move(onChange));
}

[[nodiscard]] inline auto withControlAncestor(Store& store, std::string id,
                                              std::function<void(const ControlAncestorViewModel&)> onChange)
{
    auto converter = [id](const AppState& s) { return ControlAncestorViewModel::fromState(s, id); };
    auto ignore = [id](const AppState& s) { return s.find(id) == nullptr; };
    return std::make_unique<StateBinding<ControlAncestorViewModel>>(store, converter, std::move(onChange), ignore);
}

template <typename ViewModel>
[[nodiscard]] auto withState(Store& store, std::function<void(const ViewModel&)> onChange)
{
    return std::make_unique<StateBinding<ViewModel>>(
        store, [](const AppState& s) { return ViewModel::fromState(s); }, std::move(onChange));
}

struct PagePlatformModel {
    TargetPlatform platform;
    friend bool operator==(const PagePlatformModel&, const PagePlatformModel&) = default;
    [[nodiscard]] static PagePlatformModel fromState(const AppState& s) { return {pagePlatform(s)}; }
};

} // namespace kelvane
