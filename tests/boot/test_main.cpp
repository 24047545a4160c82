// Boot tests draw in offscreen windows with the software renderer, and fail on QML warnings.
#include "boot_fixture.h"

#include <QGuiApplication>
#include <QMutex>

#include <gtest/gtest.h>

namespace kelvane::boot::test {
namespace {

// The message handler, which Qt may call from any thread, and takeQmlWarnings on the test thread
// both use this list, always under this mutex.
QMutex g_warningsMutex;
QStringList g_qmlWarnings;
QtMessageHandler g_previousHandler = nullptr;

void recordQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A message counts as QML when its category starts with "qml" or its text mentions ".qml";
    // only warnings and criticals are kept.
    const bool fromQml = context.category && QByteArray(context.category).startsWith("qml");
    if ((type == QtWarningMsg || type == QtCriticalMsg) && (fromQml || message.contains(".qml"))) {
        QMutexLocker lock(&g_warningsMutex);
        g_qmlWarnings.append(message);
    }
    // Every message still goes on to the previous handler, so output is printed as usual.
    g_previousHandler(type, context, message);
}

} // namespace

QStringList takeQmlWarnings()
{
    QMutexLocker lock(&g_warningsMutex);
    // Returns the list and clears it in one step under the lock.
    return std::exchange(g_qmlWarnings, {});
}

} // namespace kelvane::boot::test

int main(int argc, char** argv)
{
    // These are only defaults: a platform or backend already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // Installed before QGuiApplication is built, so messages raised during its construction are
    // recorded too.
    kelvane::boot::test::g_previousHandler = qInstallMessageHandler(kelvane::boot::test::recordQmlWarnings);
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
