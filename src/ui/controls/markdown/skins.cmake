# The Markdown skin.
kelvane_add_skins(Markdown.qml)
