#pragma once
// Tree operations on the controls map, done in place through an edit that remembers what it
// replaced. An action either commits all its changes or rolls them back: the map then holds
// exactly what it held before, at a cost proportional to the change, not to the tree.

#include "core/app_state.h"
#include "core/protocol/messages.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane {

// A tree action met a missing record or a bad "at" value; the action is abandoned.
class TreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ControlsEdit {
public:
    explicit ControlsEdit(ControlMap& controls) : m_controls(controls) {}
    ControlsEdit(const ControlsEdit&) = delete;
    ControlsEdit& operator=(const ControlsEdit&) = delete;
    // Rolls back unless committed.
    ~ControlsEdit();

    [[nodiscard]] const ControlMap& controls() const { return m_controls; }
    [[nodiscard]] ControlPtr get(std::string_view id) const;
    // The record `id` had before this edit touched it (nullptr: absent then, or not touched).
    [[nodiscard]] ControlPtr previous(std::string_view id) const;
    void put(ControlPtr control); // O(1)
    void erase(const std::string& id); // O(1)

    // Ids whose records were added, replaced or removed, each once, in first-touch order.
    [[nodiscard]] const std::vector<std::string>& touchedIds() const { return m_touchedOrder; }
    // Former parents of records that vanished or moved to another parent.
    [[nodiscard]] std::vector<std::string> previousParentIds() const;

    // Checks the tree's invariants around what this edit changed (see `checkTreeAround`).
    void checkInvariants() const;

    void commit() { m_committed = true; }
    void rollback();

private:
    void remember(const std::string& id);

    ControlMap& m_controls;
    // Previous record per touched id (nullptr: the id was absent).
    std::unordered_map<std::string, ControlPtr, StringHash, std::equal_to<>> m_previous;
    std::vector<std::string> m_touchedOrder;
    bool m_committed = false;
};

// Each costs O(records touched); `removeControls`/`cleanControls` O(size of the removed subtrees).
void addControls(ControlsEdit& edit, const std::vector<ControlPtr>& records);
void removeControls(ControlsEdit& edit, const std::vector<std::string>& ids);
void cleanControls(ControlsEdit& edit, const std::vector<std::string>& ids);
[[nodiscard]] std::vector<std::string> allDescendantIds(const ControlMap& controls, const std::string& id);
// Removes the records left behind by an edit that removed their parent: a record sent deeper than
// the first parent of an addition hangs below its parent without being in its list, so removing
// or cleaning the parent does not reach it. O(records) when the edit removed any, else O(touched).
void removeLeftBehind(ControlsEdit& edit);
// Ids of `props` entries naming no control are skipped and reported in `missing`, if given.
void changeProps(ControlsEdit& edit, const protocol::PropsList& props, std::vector<std::string>* missing = nullptr);
void appendProps(ControlsEdit& edit, const protocol::PropsList& props, std::vector<std::string>* missing = nullptr);

// The invariants of a tree: the root "page" exists and has no parent; every record is stored
// under its own id; every child a record lists exists, names that record as its parent, and is
// listed once; and following parents from any record reaches the root, so no record is its own
// ancestor. (A record may hang unlisted below an existing parent: records sent deeper than the
// first parent of an addition are linked only through their parents' lists.) Each returns the
// first fault found. O(records).
[[nodiscard]] std::optional<std::string> treeFault(const ControlMap& controls);
// The same, looking only at what an edit may have broken: the records in `changed` (added,
// replaced or removed) whose parent or children differ from `previous`, their children, their
// former parents and their paths to the root. O(changed records × depth + their children).
[[nodiscard]] std::optional<std::string> treeFaultAround(
    const ControlMap& controls, const std::vector<std::string>& changed,
    const std::function<ControlPtr(const std::string&)>& previous);

} // namespace kelvane
