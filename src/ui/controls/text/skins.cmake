# The text family's skins (TextSkin: "Text" is Qt Quick's own type).
kelvane_add_skins(TextSkin.qml SelectableText.qml)
