#pragma once
// Which renderer Qt Quick draws with. With a GPU, Qt's default (OpenGL, through its rendering
// hardware interface). Without one — a virtual display, a container, a remote session — OpenGL is
// a CPU rasteriser that redraws the whole window for every change; Qt Quick's software renderer
// repaints only the changed parts and needs neither a GL context nor its memory, so it is then
// faster at every step and far smaller.

#include <QString>

namespace kelvane::boot {

enum class SceneGraphBackend { keepQtDefault, software };

struct RendererFacts {
    bool backendChosenByUser = false;  // QT_QUICK_BACKEND or QSG_RHI_BACKEND set
    bool softwareGlForced = false;     // LIBGL_ALWAYS_SOFTWARE set to a true value
    bool platformIsLinux = false;
    QString driDirectory;              // where Linux lists GPU device nodes
};

[[nodiscard]] SceneGraphBackend chooseSceneGraphBackend(const RendererFacts& facts);
// The facts of this process and machine.
[[nodiscard]] RendererFacts currentRendererFacts();
// Applies the choice; before the first window is created.
void useSceneGraphBackend(SceneGraphBackend backend);

} // namespace kelvane::boot
