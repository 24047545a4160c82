#pragma once
// The desktop's file dialogs as the file picker sees them: one request, answered once with the
// chosen paths or nothing (cancelled). The real one is Qt Quick's dialog (native where the
// platform theme offers one, such as the desktop portal; Qt's own otherwise), opened without
// blocking the event loop; tests put a double in its place.

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class ElementContext;

struct FileDialogRequest {
    enum class Kind { pickFiles, saveFile, directory };
    Kind kind = Kind::pickFiles;
    bool allowMultiple = false;
    // "any", "media", "image", "video", "audio" or "custom" (then `allowedExtensions` apply).
    std::string fileType = "any";
    std::vector<std::string> allowedExtensions;
    std::optional<std::string> initialDirectory;
    std::optional<std::string> dialogTitle;
    std::optional<std::string> fileName; // proposed name of the saved file
};

// The chosen local paths, or nullopt when the user cancelled.
using FileDialogDone = std::function<void(std::optional<std::vector<std::string>>)>;

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Shows the dialog for `request`; `done` is called once, later, on the UI thread. A request
    // while one is showing replaces it (the earlier one is never answered).
    virtual void open(const FileDialogRequest& request, FileDialogDone done) = 0;
};

// The name filters a dialog offers for a request ("Images (*.png *.jpg …)"); empty: all files.
[[nodiscard]] QStringList fileDialogNameFilters(const FileDialogRequest& request);

// Makes the dialog service of a file picker whose (zero-size) item is `host`.
using FileDialogFactory = std::function<std::unique_ptr<FileDialogService>(ElementContext&, QQuickItem* host)>;
[[nodiscard]] std::unique_ptr<FileDialogService> makeFileDialogService(ElementContext& context, QQuickItem* host);
// Replaces the real dialogs for the pickers made from now on (tests); an empty factory restores them.
void setFileDialogFactory(FileDialogFactory factory);

} // namespace kelvane::ui
