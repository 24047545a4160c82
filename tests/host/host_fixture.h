#pragma once
// Shared test helpers: a scratch directory, ZIP archives written with libzip, small file helpers,
// and waiting on the event loop.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane::host::test {

struct ArchiveEntry {
    std::string name;
    QByteArray content;
    bool compressed = true; // stored entries keep their bytes as is, so a test can corrupt them
};

// Writes a ZIP archive at `path` (entry names as given, "../" included).
void writeZip(const QString& path, const std::vector<ArchiveEntry>& entries);

void writeFile(const QString& path, const QByteArray& content);
[[nodiscard]] QByteArray readFile(const QString& path); // empty when missing

// Runs the event loop until `done` holds or the guard time passes; returns whether it holds.
bool waitUntil(const std::function<bool()>& done, int guardMs = 10000);

class ScratchDirectory {
public:
    ScratchDirectory();
    [[nodiscard]] QString path(const QString& relative = {}) const;

private:
    QTemporaryDir m_dir;
};

} // namespace kelvane::host::test
