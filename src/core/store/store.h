#pragma once
// The store: one AppState, synchronous dispatch through appReducer, and the observers.
//
// Observers come in two kinds. Control observers watch one id and re-evaluate only when that
// record or the record of one of its children changed, so a dispatch costs O(changed records),
// not O(mounted controls). State observers (a handful of page-level view models) re-evaluate
// after every dispatch.

#include "core/app_state.h"
#include "core/store/actions.h"
#include "core/store/effects.h"
#include "core/store/reducer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

class StoreObserver;

// Why an observer is asked to re-evaluate after a dispatch.
struct ObserverCause {
    bool everything = false;                    // state observers, a new tree, a moved record
    bool ownRecord = false;                     // the watched record itself was replaced
    std::vector<std::string_view> childIds;    // direct children whose records were replaced
};

class Store {
public:
    explicit Store(AppState initial = {});
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Every observer must be gone before the store.
    ~Store();

    [[nodiscard]] const AppState& state() const { return m_state; }

    // The services effects reach; set once by the shell (tests pass doubles).
    void setEffectContext(EffectContext context) { m_effectContext = context; }
    [[nodiscard]] EffectContext& effectContext() { return m_effectContext; }

    // Reduces the action, runs its effects and notifies observers. A failing action is logged and
    // leaves the state as it was. A dispatch from inside another (an observer reacting) is queued
    // and runs right after it, in order.
    void dispatch(Action action);

    struct Stats {
        std::uint64_t dispatches = 0;
        std::uint64_t failedActions = 0;
        std::uint64_t evaluations = 0; // observer view-model evaluations
    };
    [[nodiscard]] const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

private:
    friend class StoreObserver;

    void attach(StoreObserver* observer);
    void detach(StoreObserver* observer);
    void dispatchOne(Action& action);
    void notify(const ChangeSet& changes);

    AppState m_state;
    EffectContext m_effectContext;
    Stats m_stats;
    bool m_dispatching = false;
    std::deque<Action> m_pending;

    std::unordered_map<std::string, std::vector<StoreObserver*>, StringHash, std::equal_to<>> m_byId;
    std::vector<StoreObserver*> m_stateObservers;
    std::unordered_set<StoreObserver*> m_live;
};

// Base of every observer: registers with the store for an id (control observer) or for every
// dispatch (state observer) and unregisters when destroyed.
class StoreObserver {
public:
    StoreObserver(const StoreObserver&) = delete;
    StoreObserver& operator=(const StoreObserver&) = delete;
    virtual ~StoreObserver();

    [[nodiscard]] Store& store() const { return m_store; }
    [[nodiscard]] const std::optional<std::string>& watchedId() const { return m_id; }

protected:
    // `id` set: a control observer for that id; nullopt: a state observer.
    StoreObserver(Store& store, std::optional<std::string> id);
    // Recomputes the view model and, when it changed, tells the owner.
    virtual void reevaluate(const ObserverCause& cause) = 0;

private:
    friend class Store;
    Store& m_store;
    std::optional<std::string> m_id;
};

} // namespace kelvane
