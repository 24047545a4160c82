/*
 * Keeps a string-to-string map backed by a JSON object file, loaded once at construction and
 * rewritten in full after each change that alters it. An empty path keeps the values in memory
 * only. openClientStorage hands out one shared instance per absolute path while any holder keeps
 * it, so shells on the same file see each other's writes.
 */
#include "ui/shell/client_storage.h"

#include "core/util/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace kelvane::ui {

ClientStorage::ClientStorage(QString filePath) : m_filePath(std::move(filePath))
{
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        log::error("Client storage " + m_filePath.toStdString() + " cannot be read: " + file.errorString().toStdString());
        return;
    }
    const QByteArray bytes = file.readAll();
    // Parsed without exceptions: a malformed file yields a discarded value, which fails the object
    // check and leaves the storage empty. Non-string values in a valid object are skipped.
    const auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!document.is_object()) {
        log::error("Client storage " + m_filePath.toStdString() + " is not a JSON object; it starts empty");
        return;
    }
    for (const auto& [key, value] : document.items())
        if (value.is_string())
            m_values.emplace(key, value.get<std::string>());
}

bool ClientStorage::save() const
{
    if (m_filePath.isEmpty())
        return true;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_values)
        document[key] = value;
    // Texts from the protocol are UTF-8; a stray invalid byte must not lose the whole store.
    const std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        log::error("Client storage " + m_filePath.toStdString() + " cannot be written: " + file.errorString().toStdString());
        return false;
    }
    return true;
}

bool ClientStorage::set(const std::string& key, const std::string& value)
{
    // Setting a key to the value it already has writes nothing and reports success; a new key or a
    // changed value saves the whole map.
    auto [it, inserted] = m_values.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value)
            return true;
        it->second = value;
    }
    return save();
}

std::optional<std::string> ClientStorage::get(const std::string& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? std::nullopt : std::optional(it->second);
}

bool ClientStorage::containsKey(const std::string& key) const { return m_values.contains(key); }

std::vector<std::string> ClientStorage::keys() const
{
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& entry : m_values)
        out.push_back(entry.first);
    return out;
}

bool ClientStorage::remove(const std::string& key)
{
    // Removing a missing key returns false without writing.
    if (m_values.erase(key) == 0)
        return false;
    return save();
}

bool ClientStorage::clear()
{
    if (m_values.empty())
        return true;
    m_values.clear();
    return save();
}

std::shared_ptr<ClientStorage> openClientStorage(const QString& filePath)
{
    if (filePath.isEmpty())
        return std::make_shared<ClientStorage>(QString());
    // Shells come and go on the UI thread only; a storage lives while a shell holds it.
    static std::unordered_map<QString, std::weak_ptr<ClientStorage>> open;
    // Keyed by absolute path, so relative and absolute spellings of one file share a storage.
    const QString key = QFileInfo(filePath).absoluteFilePath();
    // operator[] inserts an empty weak_ptr for a new path. A storage whose last holder is gone
    // fails lock and is replaced by a fresh one read from the file.
    if (auto existing = open[key].lock())
        return existing;
    auto storage = std::make_shared<ClientStorage>(key);
    open[key] = storage;
    return storage;
}

} // namespace kelvane::ui
