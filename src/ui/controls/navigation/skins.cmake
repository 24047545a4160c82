# The navigation family's skins.
kelvane_add_skins(NavigationBar.qml CupertinoTabBar.qml NavigationRail.qml NavigationDrawer.qml DrawerDestination.qml Tabs.qml Tab.qml AppBar.qml CupertinoAppBar.qml BottomAppBar.qml MenuButton.qml MenuPanel.qml MenuBar.qml)
