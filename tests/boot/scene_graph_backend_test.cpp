// The renderer choice: software only where OpenGL would be a CPU rasteriser, and never against
// the user's own choice.
#include "runner/boot/scene_graph_backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvane::boot {
namespace {

// Going by the case names, each row's facts are, in order: the user chose a backend, software GL
// was asked for, the platform is Linux, and the device folder to look in.
TEST(SceneGraphBackend, SoftwareOnlyWithoutAGpuAndWhenNobodyChoseOtherwise)
{
    QTemporaryDir withGpu;
    QTemporaryDir withoutGpu;
    // An empty file named renderD128 in the folder is enough for the "a GPU node" row to keep Qt's
    // default.
    QFile node(withGpu.filePath("renderD128"));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    const QString missing = withoutGpu.filePath("absent");

    struct Case {
        const char* name;
        RendererFacts facts;
        SceneGraphBackend expected;
    };
    const Case cases[] = {
        {"a GPU node", {false, false, true, withGpu.path()}, SceneGraphBackend::keepQtDefault},
        {"an empty device folder", {false, false, true, withoutGpu.path()}, SceneGraphBackend::software},
        {"no device folder", {false, false, true, missing}, SceneGraphBackend::software},
        {"software GL asked for", {false, true, true, withGpu.path()}, SceneGraphBackend::software},
        {"the user chose a backend", {true, true, true, missing}, SceneGraphBackend::keepQtDefault},
        {"not Linux", {false, false, false, missing}, SceneGraphBackend::keepQtDefault},
    };
    // Every row is checked, and its name labels any failure.
    for (const auto& c : cases)
        EXPECT_EQ(chooseSceneGraphBackend(c.facts), c.expected) << c.name;
}

} // namespace
} // namespace kelvane::boot
