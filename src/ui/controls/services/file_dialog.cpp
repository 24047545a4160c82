/*
 * Turns a FileDialogRequest into a call to the "FileDialogs" skin item and its accepted or
 * rejected signal back into one answer. QuickFileDialogService creates that item lazily on the
 * first open, stores the pending callback in m_done, and finish hands it the chosen local paths or
 * nullopt. fileDialogNameFilters builds the filter texts the dialog shows. makeFileDialogService
 * gives a test factory set by setFileDialogFactory precedence over the real service.
 */
#include "ui/controls/services/file_dialog.h"

#include "core/util/log.h"
#include "ui/element/element_context.h"
#include "ui/element/signal_relay.h"
#include "ui/element/skin_property.h"

#include <QDir>
#include <QUrl>

namespace kelvane::ui {
namespace {

// What "fileType" offers, as file name patterns.
const QStringList kImagePatterns = {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp", "*.webp", "*.svg", "*.heic"};
const QStringList kVideoPatterns = {"*.mp4", "*.mkv", "*.webm", "*.mov", "*.avi", "*.m4v", "*.mpeg", "*.mpg"};
const QStringList kAudioPatterns = {"*.mp3", "*.ogg", "*.oga", "*.opus", "*.wav", "*.flac", "*.m4a", "*.aac"};

// The dialog's modes, as FileDialogs.qml numbers them.
enum DialogMode { openOne = 0, openMany = 1, save = 2, directory = 3 };

// An absent or empty directory gives an empty URL, so the dialog keeps its own start folder; a
// relative path is made absolute against the current directory.
QUrl folderUrl(const std::optional<std::string>& directory)
{
    if (!directory || directory->empty())
        return {};
    return QUrl::fromLocalFile(QDir(QString::fromStdString(*directory)).absolutePath());
}

// Qt Quick's FileDialog and FolderDialog, in a zero-size item under the picker's item: they take
// that item's window as their parent.
class QuickFileDialogService final : public FileDialogService {
public:
    QuickFileDialogService(ElementContext& context, QQuickItem* host) : m_context(context), m_host(host) {}
    ~QuickFileDialogService() override
    {
        // Deleting the skin item here also ends its signal connections, so no answer arrives after
        // the service is gone.
        if (m_dialogs)
            delete m_dialogs.data();
    }

    void open(const FileDialogRequest& request, FileDialogDone done) override
    {
        // Without a dialog item the answer is given at once, inside this call, as cancelled.
        if (!ensureDialogs())
            return done(std::nullopt);
        // Overwrites any pending callback, which is then never called.
        m_done = std::move(done);
        // Kind decides over allowMultiple: a saveFile or directory request uses its own mode even
        // when allowMultiple is true.
        int mode = request.allowMultiple ? openMany : openOne;
        if (request.kind == FileDialogRequest::Kind::saveFile)
            mode = save;
        else if (request.kind == FileDialogRequest::Kind::directory)
            mode = directory;
        const QUrl folder = folderUrl(request.initialDirectory);
        QUrl proposed;
        if (request.fileName && !request.fileName->empty()) {
            const QString base = folder.isEmpty() ? QDir::currentPath() : folder.toLocalFile();
            proposed = QUrl::fromLocalFile(QDir(base).filePath(QString::fromStdString(*request.fileName)));
        }
        QVariant filters = fileDialogNameFilters(request);
        const QString title = QString::fromStdString(request.dialogTitle.value_or(""));
        // The five arguments go to the QML function "show" by position, so their order must match
        // its parameters.
        QMetaObject::invokeMethod(m_dialogs, "show", Q_ARG(QVariant, mode), Q_ARG(QVariant, title),
                                  Q_ARG(QVariant, filters), Q_ARG(QVariant, folder), Q_ARG(QVariant, proposed));
    }

private:
    bool ensureDialogs()
    {
        if (m_dialogs)
            return true;
        // The host may already be deleted, since it is held by QPointer.
        if (!m_host)
            return false;
        m_dialogs = m_context.createStyleItem(QStringLiteral("FileDialogs"), m_host);
        if (!m_dialogs)
            return false;
        // Connected once, when the item is made, so one dialog item serves every later request.
        SignalRelay::connect(m_dialogs, "accepted()", [this] { finish(true); });
        SignalRelay::connect(m_dialogs, "rejected()", [this] { finish(false); });
        return true;
    }

    void finish(bool accepted)
    {
        // Taking the callback out before calling it leaves m_done empty, so a repeated signal is
        // ignored and a callback that opens a new request keeps its new m_done.
        auto done = std::exchange(m_done, nullptr);
        if (!done)
            return;
        if (!accepted)
            return done(std::nullopt);
        std::vector<std::string> paths;
        // Entries with no local file (empty toLocalFile) are skipped, so the answer can be an
        // empty list.
        for (const QVariant& url : m_dialogs->property("chosen").toList())
            if (const QString path = url.toUrl().toLocalFile(); !path.isEmpty())
                paths.push_back(path.toStdString());
        done(std::move(paths));
    }

    ElementContext& m_context;
    QPointer<QQuickItem> m_host;
    QPointer<QQuickItem> m_dialogs;
    FileDialogDone m_done;
};

// A function-local static holding an empty factory until one is set.
FileDialogFactory& factoryOverride()
{
    static FileDialogFactory factory;
    return factory;
}

} // namespace

QStringList fileDialogNameFilters(const FileDialogRequest& request)
{
    auto filter = [](const QString& label, const QStringList& patterns) {
        return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    };
    // With "custom", each extension is trimmed and stripped of leading dots: {" .png", "..jpg",
    // "."} gives "Files (*.png *.jpg)". If nothing is left, or "custom" has no extensions, the
    // result is empty, which means all files.
    if (request.fileType == "custom" && !request.allowedExtensions.empty()) {
        QStringList patterns;
        for (const auto& extension : request.allowedExtensions) {
            QString e = QString::fromStdString(extension).trimmed();
            while (e.startsWith(QLatin1Char('.')))
                e.remove(0, 1);
            if (!e.isEmpty())
                patterns << QStringLiteral("*.") + e;
        }
        return patterns.isEmpty() ? QStringList() : QStringList{filter(QStringLiteral("Files"), patterns)};
    }
    if (request.fileType == "image")
        return {filter(QStringLiteral("Images"), kImagePatterns)};
    if (request.fileType == "video")
        return {filter(QStringLiteral("Videos"), kVideoPatterns)};
    if (request.fileType == "audio")
        return {filter(QStringLiteral("Audio"), kAudioPatterns)};
    // "media" joins the image and video patterns under one filter.
    if (request.fileType == "media")
        return {filter(QStringLiteral("Images and videos"), kImagePatterns + kVideoPatterns)};
    return {};
}

std::unique_ptr<FileDialogService> makeFileDialogService(ElementContext& context, QQuickItem* host)
{
    // A non-empty override replaces the real service for every picker made after it is set.
    if (const auto& factory = factoryOverride())
        return factory(context, host);
    return std::make_unique<QuickFileDialogService>(context, host);
}

void setFileDialogFactory(FileDialogFactory factory) { factoryOverride() = std::move(factory); }

} // namespace kelvane::ui
