# The lists family's skins.
kelvane_add_skins(ListTile.qml CupertinoListTile.qml ExpansionTile.qml ExpansionPanel.qml DataTableHeading.qml
                  DataTableRow.qml DataTableCell.qml DataTableCheck.qml)
