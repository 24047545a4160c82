# The service family's QML: the file picker's dialogs and the announcer.
kelvane_add_skins(FileDialogs.qml Announcer.qml)
