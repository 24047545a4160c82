# The dialogs family's skins.
kelvane_add_skins(AlertDialog.qml DialogText.qml BottomSheet.qml CupertinoAction.qml SnackBar.qml Banner.qml CupertinoActionSheet.qml CupertinoActivityIndicator.qml CupertinoContextMenu.qml CupertinoContextMenuPopup.qml)
