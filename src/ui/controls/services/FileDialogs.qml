import QtQuick
import QtQuick.Dialogs

// The file picker's dialogs: Qt Quick's file and folder dialogs, native where the platform theme
// offers them. Draws nothing itself; the dialogs take this item's window as their parent.
Item {
    id: root
    objectName: "fileDialogs"
    width: 0
    height: 0

    signal accepted()
    signal rejected()

    // 0: open one file, 1: open several, 2: save, 3: choose a directory.
    property int mode: 0
    // The chosen files' or directory's URLs after `accepted`.
    readonly property var chosen: answered !== null ? answered
                                  : mode === 3 ? [folderDialog.selectedFolder] : fileDialog.selectedFiles
    // URLs given by the test driver in place of the user's choice.
    property var answered: null

    function show(newMode, title, nameFilters, folder, proposed) {
        mode = newMode
        answered = null
        if (mode === 3) {
            folderDialog.title = title
            if (folder.toString() !== "")
                folderDialog.currentFolder = folder
            folderDialog.open()
            return
        }
        fileDialog.title = title
        fileDialog.fileMode = mode === 1 ? FileDialog.OpenFiles : mode === 2 ? FileDialog.SaveFile : FileDialog.OpenFile
        fileDialog.nameFilters = nameFilters
        if (folder.toString() !== "")
            fileDialog.currentFolder = folder
        if (proposed.toString() !== "")
            fileDialog.selectedFile = proposed
        fileDialog.open()
    }

    // The test driver answers the open dialog, as the user would by choosing `urls`.
    function choose(urls) {
        answered = urls
        root.accepted()
        fileDialog.close()
        folderDialog.close()
    }

    FileDialog {
        id: fileDialog
        onAccepted: root.accepted()
        onRejected: root.rejected()
    }
    FolderDialog {
        id: folderDialog
        onAccepted: root.accepted()
        onRejected: root.rejected()
    }
}
