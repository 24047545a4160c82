#pragma once
// "filepicker": the desktop's file dialogs (pick files, save a file, choose a directory), started
// by a change of "state", and uploads of the picked files over HTTP, started by a change of
// "upload". Draws nothing: a zero-size item among the page's non-visual controls.

#include "core/services/uploads.h"
#include "ui/controls/services/file_dialog.h"
#include "ui/element/control_element.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::ui {

class UploadRun;

class FilePickerControl final : public ControlElement {
public:
    FilePickerControl(ElementContext& context, std::string id, ControlElement* parent);
    ~FilePickerControl() override;

protected:
    QQuickItem* createItems(QQuickItem* parentItem) override;
    void apply(const ControlViewModel& viewModel) override;
    [[nodiscard]] WrapperChain wrapperChain() const override { return WrapperChain::base; }
    [[nodiscard]] bool appliesSizeAttributes() const override { return false; }

private:
    // Opens the dialog for `state` (lower case); other values open nothing.
    void startOperation(const std::string& state, const Control& c);
    void completeOperation(FileDialogRequest::Kind kind, std::optional<std::vector<std::string>> paths);
    void startUploads(const Control& c, const std::string& value);

    QQuickItem* m_host = nullptr;
    std::unique_ptr<FileDialogService> m_dialogs;
    std::optional<std::string> m_lastState;
    std::optional<std::string> m_lastUpload;
    // The last operation's result: the picked files (shared with the upload runs) or a path.
    std::shared_ptr<std::vector<PickedFile>> m_files;
    std::optional<std::string> m_path;
    std::vector<std::unique_ptr<UploadRun>> m_runs;
};

} // namespace kelvane::ui
