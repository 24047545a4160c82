# The style's fonts, embedded as resources so that they are found wherever the program runs:
# Roboto (the default text font, from Debian's fonts-roboto) at :/Kelvane/fonts/roboto/<file>, and
# the icon fonts (from the npm packages) at :/Kelvane/fonts/<path below node_modules>, the path
# that the icon tables name.
set(KELVANE_ROBOTO_DIR /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
set(KELVANE_NPM_DIR ${CMAKE_SOURCE_DIR}/third_party/npm/node_modules)
set(KELVANE_STYLE_FONTS)
foreach(face Regular Italic Thin ThinItalic Light LightItalic Medium MediumItalic Bold BoldItalic Black BlackItalic)
  set(file ${KELVANE_ROBOTO_DIR}/Roboto-${face}.ttf)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS roboto/Roboto-${face}.ttf)
  list(APPEND KELVANE_STYLE_FONTS ${file})
endforeach()
foreach(relative
    @material-design-icons/font/material-icons.woff2
    @material-design-icons/font/material-icons-outlined.woff2
    @material-design-icons/font/material-icons-round.woff2
    @material-design-icons/font/material-icons-sharp.woff2
    framework7-icons/fonts/Framework7Icons-Regular.ttf)
  set_source_files_properties(${KELVANE_NPM_DIR}/${relative} PROPERTIES QT_RESOURCE_ALIAS ${relative})
  list(APPEND KELVANE_STYLE_FONTS ${KELVANE_NPM_DIR}/${relative})
endforeach()
qt_add_resources(kelvane_ui style_fonts PREFIX /Kelvane/fonts FILES ${KELVANE_STYLE_FONTS})
