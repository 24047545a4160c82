#pragma once
// The exit-code listener: a Unix-domain socket on which the bootstrap script reports the Python
// program's exit code as decimal text, ended by closing the connection. Runs on the thread that
// owns it (the UI thread), driven by its event loop; nothing blocks.

#include "host/exit_decision.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QString>

#include <functional>
#include <optional>

class QLocalSocket;

namespace kelvane::host {

class ExitCodeListener {
public:
    using DecisionHandler = std::function<void(const ExitDecision&)>;

    // `onDecision` runs once, when the first connection ends or fails, after the listener has closed;
    // it may destroy the listener.
    ExitCodeListener(QString consoleLogPath, DecisionHandler onDecision);
    ~ExitCodeListener();
    ExitCodeListener(const ExitCodeListener&) = delete;
    ExitCodeListener& operator=(const ExitCodeListener&) = delete;

    // Binds `socketPath` (relative to the current directory, so that long directory names do not
    // matter), replacing a leftover file of that name. Returns the error text, if any.
    [[nodiscard]] std::optional<QString> listen(const QString& socketPath);
    [[nodiscard]] bool isListening() const { return m_server.isListening(); }
    // Whether the Python program is connected now.
    [[nodiscard]] bool hasConnection() const { return !m_server.findChildren<QLocalSocket*>().isEmpty(); }
    void close();

private:
    void acceptPendingConnections();
    void connectionEnded(QLocalSocket* connection);

    QString m_consoleLogPath;
    DecisionHandler m_onDecision;
    QLocalServer m_server;
    QString m_boundSocketFile; // absolute, so closing removes the right file whatever the directory is then
    QByteArray m_received;     // shared by every connection, as the protocol has one sender
    bool m_decided = false;
};

} // namespace kelvane::host
