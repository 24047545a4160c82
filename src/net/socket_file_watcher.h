#pragma once
// Tells once when a Unix-domain socket file appears. While the Python side starts, its server's
// socket file does not exist yet; watching the folder lets the session connect the moment the
// server listens instead of at its next timed attempt.

#include <QFileSystemWatcher>

#include <functional>
#include <string>

namespace kelvane::net {

class SocketFileWatcher : public QObject {
public:
    // `appeared` runs at most once, on the event loop, never after the watcher is destroyed. When
    // the folder cannot be watched nothing is reported and the timed attempts carry on alone.
    SocketFileWatcher(const std::string& path, std::function<void()> appeared);

private:
    void check();

    QString m_path;
    QFileSystemWatcher m_watcher;
    std::function<void()> m_appeared;
};

} // namespace kelvane::net
