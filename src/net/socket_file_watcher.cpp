/*
 * Watches the socket file's parent folder and runs the callback the first time the file exists,
 * checking on each folder change and once more from the event loop just after construction.
 */
#include "net/socket_file_watcher.h"

#include <QFileInfo>

namespace kelvane::net {

SocketFileWatcher::SocketFileWatcher(const std::string& path, std::function<void()> appeared)
    : m_path(QString::fromStdString(path)), m_appeared(std::move(appeared))
{
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { check(); });
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    // The file may have appeared between the failed attempt and the watch.
    QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
}

void SocketFileWatcher::check()
{
    if (!m_appeared || !QFileInfo::exists(m_path))
        return;
    m_watcher.removePaths(m_watcher.directories());
    // Taking the callback out before calling it means later folder changes, even ones the callback
    // causes, find it empty and cannot run it twice.
    std::exchange(m_appeared, nullptr)();
}

} // namespace kelvane::net
