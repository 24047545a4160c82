#pragma once
// Shared helpers of the boot tests: a scratch directory with its own user folders, apps packed by
// the real packer, the kelvane program started as a process, and waiting on the event loop.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace kelvane::boot::test {

inline constexpr auto kTestPackageName = "dev.kelvane.boottest";

// Runs the event loop until `done` holds or the guard time passes; returns whether it holds.
bool waitUntil(const std::function<bool()>& done, int guardMs = 20000);

// QML warnings seen since the last call (the test main records them).
[[nodiscard]] QStringList takeQmlWarnings();

class Scratch {
public:
    Scratch();
    [[nodiscard]] QString path(const QString& relative = {}) const;
    // Points HOME and the XDG folders of this process below the scratch directory.
    void useAsUserFolders() const;
    // The user folders of a child process below the scratch directory.
    [[nodiscard]] QProcessEnvironment userEnvironment() const;
    // Where the packaged app's console log lands.
    [[nodiscard]] QString consoleLogPath() const;

private:
    QTemporaryDir m_dir;
};

// Packs `files` (name → Python source or data) with the kelvane package's pack command into
// `assetsDirectory` (app/app.zip, its hash and the package name).
void packApp(const QString& assetsDirectory, const QMap<QString, QByteArray>& files);
[[nodiscard]] QByteArray readFile(const QString& path); // empty when missing
[[nodiscard]] QByteArray demoSource();

// The real kelvane program, copied into `directory` so that its assets/ lives beside it.
class KelvaneProcess {
public:
    explicit KelvaneProcess(const QString& directory);
    ~KelvaneProcess();

    [[nodiscard]] QString assetsDirectory() const;
    void start(const QStringList& arguments, const QProcessEnvironment& environment);
    // Reads the debug log and the test driver's answers until `text` appears; false when the program ended
    // or the guard time passed first.
    bool waitForLog(const QString& text, int guardMs = 30000);
    // Waits for the end; the exit code, or -1 when it hung or crashed.
    int waitForExit(int guardMs = 30000);
    [[nodiscard]] const QString& log() const { return m_log; }
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }

private:
    QString m_executable;
    QProcess m_process;
    QString m_log;
};

} // namespace kelvane::boot::test
