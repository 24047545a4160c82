/*
 * Picks Qt Quick's software renderer on Linux when no GPU is usable, and otherwise leaves Qt's
 * default alone. currentRendererFacts takes a snapshot of the environment. chooseSceneGraphBackend
 * decides from those facts, touching the system only to list the device directory.
 * useSceneGraphBackend acts only on the software choice and must run before the first window
 * exists.
 */
#include "runner/boot/scene_graph_backend.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kelvane::boot {
namespace {

// A render node (renderD*) or a primary node (card*) means a GPU driver is there.
bool hasGpuDeviceNode(const QString& driDirectory)
{
    return !QDir(driDirectory).entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::Files | QDir::System).isEmpty();
}

bool isTrueText(const QByteArray& value)
{
    // Empty, "0" and "false" in any casing are false; any other text, such as "1" or "yes", is
    // true.
    return !value.isEmpty() && value != "0" && value.toLower() != "false";
}

} // namespace

SceneGraphBackend chooseSceneGraphBackend(const RendererFacts& facts)
{
    if (facts.backendChosenByUser || !facts.platformIsLinux)
        return SceneGraphBackend::keepQtDefault;
    if (facts.softwareGlForced || !hasGpuDeviceNode(facts.driDirectory))
        return SceneGraphBackend::software;
    return SceneGraphBackend::keepQtDefault;
}

RendererFacts currentRendererFacts()
{
    RendererFacts facts;
    facts.backendChosenByUser = qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    facts.softwareGlForced = isTrueText(qgetenv("LIBGL_ALWAYS_SOFTWARE"));
#ifdef Q_OS_LINUX
    facts.platformIsLinux = true;
#endif
    facts.driDirectory = QStringLiteral("/dev/dri");
    return facts;
}

void useSceneGraphBackend(SceneGraphBackend backend)
{
    if (backend != SceneGraphBackend::software)
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace kelvane::boot
