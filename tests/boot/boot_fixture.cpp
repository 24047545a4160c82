/*
 * Test helpers that run the real kelvane program and its packer as child processes inside
 * throwaway directories. Scratch owns a temporary directory whose home, config, data and cache
 * folders stand in for the user's, either in this process or in a child's environment. packApp
 * writes the given files into another temporary directory and runs the Python pack command on
 * them. KelvaneProcess copies the program next to an assets folder, starts it there and collects
 * its merged output, so tests can wait for a log line or for the exit.
 */
#include "boot_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvane::boot::test {

bool waitUntil(const std::function<bool()>& done, int guardMs)
{
    QDeadlineTimer deadline(guardMs);
    // done is checked between rounds of event processing bounded at 50 ms. The final check means a
    // condition met right at the deadline still counts.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

Scratch::Scratch()
{
    // An invalid QTemporaryDir means creating it failed. Throwing here keeps tests from working on
    // an empty path.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a scratch directory");
}

QString Scratch::path(const QString& relative) const
{
    // An empty relative path gives the directory itself, and path("home") gives the scratch
    // directory joined with home. No subfolder is created here.
    return relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(relative);
}

QProcessEnvironment Scratch::userEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", path("home"));
    environment.insert("XDG_CONFIG_HOME", path("config"));
    environment.insert("XDG_DATA_HOME", path("data"));
    environment.insert("XDG_CACHE_HOME", path("cache"));
    // The offscreen platform and the software Quick backend let the child run without a display or
    // GPU.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    // Removing these start-up switches keeps the child from inheriting them from the test runner's
    // environment.
    environment.remove("TROSK_HIDE_WINDOW_ON_START");
    environment.remove("TROSK_HIDE_APP_ON_START");
    return environment;
}

void Scratch::useAsUserFolders() const
{
    const QProcessEnvironment environment = userEnvironment();
    // Only the four folder variables are set in this process. The Qt platform settings go only to
    // child environments.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, environment.value(name).toLocal8Bit());
}

QString Scratch::consoleLogPath() const { return path(QStringLiteral("cache/%1/console.log").arg(kTestPackageName)); }

void packApp(const QString& assetsDirectory, const QMap<QString, QByteArray>& files)
{
    QTemporaryDir source;
    // A failed ASSERT returns from this void helper at once. The caller continues unless it checks
    // for a fatal failure.
    ASSERT_TRUE(source.isValid());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Keys are file names relative to the source directory. No subfolder is created for them.
        QFile file(QDir(source.path()).filePath(it.key()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    QProcess packer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PYTHONPATH", QStringLiteral(KELVANE_PYTHON_PACKAGE_DIR));
    packer.setProcessEnvironment(environment);
    packer.start(QStringLiteral(KELVANE_PYTHON), {"-m", "kelvane", "pack", source.path(), "-o", assetsDirectory,
                                                  "--package-name", QString::fromLatin1(kTestPackageName)});
    // The packer gets up to a minute. On a non-zero exit, its standard error goes into the failure
    // message.
    ASSERT_TRUE(packer.waitForFinished(60000));
    ASSERT_EQ(packer.exitCode(), 0) << packer.readAllStandardError().toStdString();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray demoSource() { return readFile(QStringLiteral(KELVANE_DEMO_MAIN)); }

KelvaneProcess::KelvaneProcess(const QString& directory)
    : m_executable(QDir(directory).filePath(QStringLiteral("kelvane")))
{
    QDir().mkpath(directory);
    // QFile::copy does not overwrite an existing file, so a directory that already holds a kelvane
    // copy makes this throw.
    if (!QFile::copy(QStringLiteral(KELVANE_PROGRAM), m_executable))
        throw std::runtime_error("cannot copy the kelvane program");
    // The debug log (standard error) and the test driver's answers (standard output), in one stream.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

KelvaneProcess::~KelvaneProcess()
{
    // A process still running is killed so that it does not outlive the test.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString KelvaneProcess::assetsDirectory() const { return QFileInfo(m_executable).absolutePath() + "/assets"; }

void KelvaneProcess::start(const QStringList& arguments, const QProcessEnvironment& environment)
{
    m_process.setProcessEnvironment(environment);
    // The working directory is the copy's folder, where assets/ sits.
    m_process.setWorkingDirectory(QFileInfo(m_executable).absolutePath());
    m_process.start(m_executable, arguments);
    ASSERT_TRUE(m_process.waitForStarted(30000));
}

bool KelvaneProcess::waitForLog(const QString& text, int guardMs)
{
    QDeadlineTimer deadline(guardMs);
    for (;;) {
        // Output is appended to m_log across calls, so text that arrived during an earlier wait
        // still matches.
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        if (m_log.contains(text))
            return true;
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // Blocks for more output for the remaining guard time, but at least 1 ms.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

int KelvaneProcess::waitForExit(int guardMs)
{
    const bool finished = m_process.waitForFinished(guardMs);
    // Output is collected even when waiting timed out or the program crashed, so the log shows how
    // far it got.
    m_log += QString::fromUtf8(m_process.readAllStandardOutput());
    // A timeout and an abnormal exit both give -1.
    if (!finished || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

} // namespace kelvane::boot::test
