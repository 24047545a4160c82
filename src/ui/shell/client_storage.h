#pragma once
// The client storage of one app: a key → value map kept in one JSON file of the app's own, so that
// apps never see each other's keys and every key is kept exactly as given ("/", "\", spaces, any
// Unicode, the empty key). Every change rewrites the file atomically; shells showing the same app
// (a nested app and its host) share one map through openClientStorage.

#include "core/store/effects.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class ClientStorage final : public PreferencesPort {
public:
    // Reads `filePath` (an empty path keeps the map in memory only). A file that is missing starts
    // empty; one that is unreadable or not a JSON object is logged and left untouched until the
    // first change replaces it.
    explicit ClientStorage(QString filePath);

    bool set(const std::string& key, const std::string& value) override;   // O(size of the map)
    [[nodiscard]] std::optional<std::string> get(const std::string& key) const override;
    [[nodiscard]] bool containsKey(const std::string& key) const override;
    [[nodiscard]] std::vector<std::string> keys() const override;           // sorted
    bool remove(const std::string& key) override;                            // O(size of the map)
    bool clear() override;

    [[nodiscard]] const QString& filePath() const { return m_filePath; }

private:
    // Writes the whole map; false (and logged) when the file could not be replaced.
    bool save() const;

    QString m_filePath;
    std::map<std::string, std::string> m_values;
};

// The storage kept in `filePath`, shared by every shell of the process that asks for the same
// file; a new one (in memory for an empty path) otherwise.
[[nodiscard]] std::shared_ptr<ClientStorage> openClientStorage(const QString& filePath);

} // namespace kelvane::ui
