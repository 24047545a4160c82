/*
 * Holds the one AppState and processes each action in three steps: reduce it through appReducer,
 * run its effects with the shared EffectContext, then notify observers about the ChangeSet. A
 * dispatch made while another is running, from an effect or an observer, is queued in m_pending
 * and drained in order by the outermost call. Observers attach in their constructor and detach in
 * their destructor, filed under their watched id or among the state observers. m_live lets notify
 * skip observers destroyed while others rebuild.
 */
#include "core/store/store.h"

#include "core/store/tree_ops.h"
#include "core/util/log.h"
#include "core/util/trace.h"

#include <algorithm>

namespace kelvane {

Store::Store(AppState initial) : m_state(std::move(initial)) {}

Store::~Store() = default;

void Store::dispatch(Action action)
{
    // A nested call only queues the action. The outer loop below runs it after the current one
    // finishes.
    if (m_dispatching) {
        m_pending.push_back(std::move(action));
        return;
    }
    // The flag stays set until the queue is empty, so actions queued during the drain also wait
    // their turn.
    m_dispatching = true;
    dispatchOne(action);
    while (!m_pending.empty()) {
        Action next = std::move(m_pending.front());
        m_pending.pop_front();
        dispatchOne(next);
    }
    m_dispatching = false;
}

void Store::dispatchOne(Action& action)
{
    ++m_stats.dispatches;
    ReduceResult result;
    // When the reducer throws, appReducer's guarantee leaves the state unchanged, and the action's
    // effects and notifications are skipped.
    try {
        trace::Span reducing("reduce", "store");
        result = appReducer(m_state, std::move(action));
        reducing.setArg(0, "changed", static_cast<std::int64_t>(result.changed.controlIds.size()));
        reducing.setArg(1, "records", static_cast<std::int64_t>(m_state.controls.size()));
    } catch (const std::exception& e) {
        ++m_stats.failedActions;
        log::error(std::string("Action abandoned, state unchanged: ") + e.what());
        return;
    }
    if (!result.effects.empty()) {
        trace::Span running("effects", "store");
        running.setArg(0, "effects", static_cast<std::int64_t>(result.effects.size()));
        // Each effect is isolated: one that throws is logged, and the later effects and the
        // notification still run.
        for (auto& effect : result.effects) {
            try {
                effect(m_effectContext);
            } catch (const std::exception& e) {
                log::error(std::string("Action side effect failed: ") + e.what());
            }
        }
    }
    // An empty ChangeSet, as from an invokeMethod, skips notification entirely.
    if (!result.changed.empty()) {
        trace::Span applying("apply", "store");
        const std::uint64_t evaluationsBefore = m_stats.evaluations;
        notify(result.changed);
        applying.setArg(0, "changed", static_cast<std::int64_t>(result.changed.controlIds.size()));
        applying.setArg(1, "evaluated", static_cast<std::int64_t>(m_stats.evaluations - evaluationsBefore));
    }
}

void Store::notify(const ChangeSet& changes)
{
    // Pass 1: the observers concerned and why. A control re-evaluates when its own record or a
    // direct child's record changed, so each changed id concerns itself and its parent.
    std::vector<std::pair<StoreObserver*, ObserverCause>> concerned;
    std::unordered_map<StoreObserver*, std::size_t> position;
    // Gives each observer one cause, created on first mention. concerned keeps the order in which
    // observers were first concerned, and position maps an observer to its index there.
    auto causeOf = [&](StoreObserver* observer) -> ObserverCause& {
        auto [it, added] = position.emplace(observer, concerned.size());
        if (added)
            concerned.emplace_back(observer, ObserverCause{});
        return concerned[it->second].second;
    };
    auto forId = [&](std::string_view id, auto mark) {
        if (auto it = m_byId.find(id); it != m_byId.end())
            for (auto* observer : it->second)
                mark(causeOf(observer));
    };
    // A new tree concerns every control observer fully, whatever ids it names.
    if (changes.treeReplaced) {
        for (auto& [id, observers] : m_byId)
            for (auto* observer : observers)
                causeOf(observer).everything = true;
    } else {
        for (const auto& id : changes.controlIds) {
            forId(id, [](ObserverCause& cause) { cause.ownRecord = true; });
            // The parent is looked up in the new state. A removed record has no record left, so
            // its former parent is reached through previousParentIds instead.
            if (const auto* record = m_state.find(id); record && !(*record)->pid.empty())
                forId((*record)->pid, [&id](ObserverCause& cause) { cause.childIds.push_back(id); });
        }
        for (const auto& id : changes.previousParentIds)
            forId(id, [](ObserverCause& cause) { cause.everything = true; });
    }
    for (auto* observer : m_stateObservers)
        causeOf(observer).everything = true;

    // Pass 2: re-evaluate. An observer may destroy others while it rebuilds; skip the dead.
    for (const auto& [observer, cause] : concerned) {
        // The pointer is compared against m_live without being dereferenced, so an observer
        // destroyed earlier in this pass is skipped safely.
        if (!m_live.contains(observer))
            continue;
        ++m_stats.evaluations;
        observer->reevaluate(cause);
    }
}

void Store::attach(StoreObserver* observer)
{
    m_live.insert(observer);
    if (observer->m_id)
        m_byId[*observer->m_id].push_back(observer);
    else
        m_stateObservers.push_back(observer);
}

void Store::detach(StoreObserver* observer)
{
    m_live.erase(observer);
    if (observer->m_id) {
        auto it = m_byId.find(*observer->m_id);
        if (it != m_byId.end()) {
            // A list that becomes empty is dropped, so m_byId keeps no entries for ids nobody
            // watches.
            std::erase(it->second, observer);
            if (it->second.empty())
                m_byId.erase(it);
        }
    } else {
        std::erase(m_stateObservers, observer);
    }
}

StoreObserver::StoreObserver(Store& store, std::optional<std::string> id) : m_store(store), m_id(std::move(id))
{
    m_store.attach(this);
}

StoreObserver::~StoreObserver() { m_store.detach(this); }

} // namespace kelvane
