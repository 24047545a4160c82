#include "store/store.h"

#include "store/tree_ops.h"
#include "util/log.h"

#include <algorithm>

namespace kelvane {

Store::Store(AppState initial) : m_state(std::move(initial)) {}

Store::~Store() = default;

void Store::dispatch(Action action)
{
    if (m_dispatching) {
        m_pending.push_back(std::move(action));
        return;
    }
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
    try {
        result = appReducer(m_state, action);
    } catch (const std::exception& e) {
        ++m_stats.failedActions;
        log::error(std::string("Action abandoned, state unchanged: ") + e.what());
        return;
    }
    for (auto& effect : result.effects) {
        try {
            effect(m_effectContext);
        } catch (const std::exception& e) {
            log::error(std::string("Action side effect failed: ") + e.what());
        }
    }
    if (!result.changed.empty())
        notify(result.changed);
}

void Store::notify(const ChangeSet& changes)
{
    // Pass 1: the observers concerned. A control re-evaluates when its own record or a direct
    // child's record changed, so each changed id concerns itself and its parents, old and new.
    std::vector<StoreObserver*> concerned;
    std::unordered_set<StoreObserver*> seen;
    auto addId = [&](std::string_view id) {
        auto it = m_byId.find(id);
        if (it == m_byId.end())
            return;
        for (auto* observer : it->second)
            if (seen.insert(observer).second)
                concerned.push_back(observer);
    };
    if (changes.treeReplaced) {
        for (auto& [id, observers] : m_byId)
            for (auto* observer : observers)
                if (seen.insert(observer).second)
                    concerned.push_back(observer);
    } else {
        for (const auto& id : changes.controlIds) {
            addId(id);
            if (const auto* record = m_state.find(id); record && !(*record)->pid.empty())
                addId((*record)->pid);
        }
        for (const auto& id : changes.previousParentIds)
            addId(id);
    }
    for (auto* observer : m_stateObservers)
        if (seen.insert(observer).second)
            concerned.push_back(observer);

    // Pass 2: re-evaluate. An observer may destroy others while it rebuilds; skip the dead.
    for (auto* observer : concerned) {
        if (!m_live.contains(observer))
            continue;
        ++m_stats.evaluations;
        observer->reevaluate();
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
