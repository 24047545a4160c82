# The text inputs family's skins.
kelvane_add_skins(SingleLineEditor.qml MultiLineEditor.qml CupertinoTextField.qml SuggestionList.qml SearchBar.qml SearchView.qml)
