/*
 * Runs the "filepicker" control's operations from attribute changes. apply compares "state" and
 * "upload" with the last values it saw. A new state opens the dialog service made in createItems,
 * and that service's answer comes back to completeOperation, which keeps the files or the path and
 * sends "result". A new upload list starts an UploadRun over the kept files, which reports through
 * "upload" events. createItems must run before any operation starts, since m_dialogs is used
 * without a check.
 */
#include "ui/controls/services/file_picker_control.h"

#include "core/decode/attribute.h"
#include "core/models/view_models.h"
#include "core/util/log.h"
#include "core/util/text.h"
#include "ui/controls/services/upload_run.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

namespace kelvane::ui {
namespace {

// The accepted "fileType" values, in lower case; any other value is read as "any".
constexpr std::array<std::string_view, 6> kFileTypes = {"any", "media", "image", "video", "audio", "custom"};

// "allowedExtensions": a JSON list of texts; anything else is malformed.
std::vector<std::string> readExtensions(const Control& c)
{
    // An absent attribute gives no extensions. '[".png","jpg"]' gives {".png", "jpg"} unchanged,
    // while '"png"' or '[1]' throws DecodeError.
    return readAttributeIsolated(c, "allowedExtensions", [&]() -> std::vector<std::string> {
        const auto text = attributeText(c, "allowedExtensions");
        if (!text)
            return {};
        const auto value = nlohmann::json::parse(*text, nullptr, false);
        if (value.is_discarded() || !value.is_array())
            throw DecodeError("not a JSON list");
        std::vector<std::string> out;
        for (const auto& item : value) {
            if (!item.is_string())
                throw DecodeError("an extension is not a text");
            out.push_back(item.get<std::string>());
        }
        return out;
    });
}

PickedFile pickedFile(int id, const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    // The name is the path's last component; a path that does not exist gets size 0.
    return {id, info.fileName().toStdString(), path, info.exists() ? std::int64_t(info.size()) : 0};
}

} // namespace

FilePickerControl::FilePickerControl(ElementContext& context, std::string id, ControlElement* parent)
    : ControlElement(context, std::move(id), parent)
{
}

FilePickerControl::~FilePickerControl()
{
    m_runs.clear(); // their requests stop without being waited for
    // Dropping the service before the other members deletes the real dialog item, so a pending
    // answer cannot call completeOperation while the control is being torn down.
    m_dialogs.reset();
}

QQuickItem* FilePickerControl::createItems(QQuickItem* parentItem)
{
    // A zero-size item that exists only to host the dialog item.
    m_host = new QQuickItem(parentItem);
    m_dialogs = makeFileDialogService(context(), m_host);
    return m_host;
}

void FilePickerControl::apply(const ControlViewModel& viewModel)
{
    const Control& c = *viewModel.control;
    // Step 1: a change of "state" (to absent too) starts that operation and forgets the last result.
    const std::optional<std::string> state = c.attrString("state");
    // An unchanged state does nothing, so setting "pickFiles" again while it is still the last
    // value opens no second dialog. State values are lowered, so "pickFiles" starts "pickfiles".
    if (state != m_lastState) {
        m_files.reset();
        m_path.reset();
        m_lastState = state;
        if (state)
            startOperation(text::toLower(*state), c);
    }
    // Step 2: a new "upload" list uploads picked files; without any it waits for them.
    if (const auto upload = c.attrString("upload"); upload && upload != m_lastUpload && m_files)
        startUploads(c, *upload);
}

void FilePickerControl::startOperation(const std::string& state, const Control& c)
{
    FileDialogRequest request;
    if (state == "pickfiles")
        request.kind = FileDialogRequest::Kind::pickFiles;
    else if (state == "savefile")
        request.kind = FileDialogRequest::Kind::saveFile;
    else if (state == "getdirectorypath")
        request.kind = FileDialogRequest::Kind::directory;
    else {
        log::debug("FilePicker " + id() + ": no operation \"" + state + "\"");
        return;
    }
    request.allowMultiple = c.attrBool("allowMultiple", false);
    request.allowedExtensions = readExtensions(c);
    const std::string fileType = text::toLower(c.attrString("fileType", "any"));
    // fileType "Image" becomes "image" and "pdf" becomes "any"; any non-empty extension list then
    // forces "custom", whatever fileType said.
    request.fileType = std::find(kFileTypes.begin(), kFileTypes.end(), fileType) != kFileTypes.end() ? fileType : "any";
    if (!request.allowedExtensions.empty())
        request.fileType = "custom";
    request.initialDirectory = c.attrString("initialDirectory");
    request.dialogTitle = c.attrString("dialogTitle");
    request.fileName = c.attrString("fileName");
    const auto kind = request.kind;
    // The kind is captured because the answer carries only paths, and completeOperation needs it
    // to tell picked files from a single path.
    m_dialogs->open(request, [this, kind](std::optional<std::vector<std::string>> paths) {
        completeOperation(kind, std::move(paths));
    });
}

void FilePickerControl::completeOperation(FileDialogRequest::Kind kind, std::optional<std::vector<std::string>> paths)
{
    // Step 3: keep the result, clear "state" (so that the same operation can start again) and report.
    std::optional<std::vector<PickedFile>> files;
    // Only pickFiles keeps a file list, with ids 0, 1, … in the dialog's order. Save and directory
    // take only the first path, and a cancel or an empty list leaves m_path empty.
    if (kind == FileDialogRequest::Kind::pickFiles && paths) {
        files.emplace();
        for (std::size_t i = 0; i < paths->size(); ++i)
            files->push_back(pickedFile(int(i), (*paths)[i]));
        // A shared copy, so upload runs started later read the same list even after a new
        // operation resets m_files.
        m_files = std::make_shared<std::vector<PickedFile>>(*files);
    } else if (paths && !paths->empty()) {
        m_path = paths->front();
    }
    m_lastState.reset();
    backend().updateControlState(id(), {{"state", ""}});
    sendEvent("result", encodePickerResult(m_path, files));
}

void FilePickerControl::startUploads(const Control& c, const std::string& value)
{
    // Recorded before parsing, so a malformed list is not parsed again until the value changes.
    m_lastUpload = value;
    std::vector<UploadEntry> entries = readAttributeIsolated(
        c, "upload", [&]() -> std::vector<UploadEntry> { return parseUploadList(value, id()); });
    if (entries.empty())
        return;
    // Finished runs are dropped here rather than when they finish.
    std::erase_if(m_runs, [](const auto& run) { return run->isFinished(); });
    const PageArgsModel pageArgs = PageArgsModel::fromState(context().store().state());
    // The run shares the picked files, uploads relative to the page's URI and reports each update
    // as an "upload" event.
    auto run = std::make_unique<UploadRun>(
        m_files, std::move(entries), pageArgs.pageUri,
        [this](const std::string& data) { sendEvent("upload", data); }, nullptr);
    UploadRun* started = run.get();
    m_runs.push_back(std::move(run));
    // Started only after m_runs owns it, so the run is kept even if start reports at once.
    started->start();
}

} // namespace kelvane::ui
