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
# WOFF2 fonts go in as plain TrueType, under the same path ending in .ttf: inflating them cost about
# 30 ms at every start.
foreach(relative
    @material-design-icons/font/material-icons.woff2
    @material-design-icons/font/material-icons-outlined.woff2
    @material-design-icons/font/material-icons-round.woff2
    @material-design-icons/font/material-icons-sharp.woff2
    framework7-icons/fonts/Framework7Icons-Regular.ttf)
  if(relative MATCHES "\\.woff2$")
    string(REGEX REPLACE "\\.woff2$" ".ttf" ttf_relative ${relative})
    set(ttf ${CMAKE_CURRENT_BINARY_DIR}/style_fonts/${ttf_relative})
    get_filename_component(ttf_dir ${ttf} DIRECTORY)
    add_custom_command(OUTPUT ${ttf}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ttf_dir}
      COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/icons/woff2_to_ttf.py ${KELVANE_NPM_DIR}/${relative} ${ttf}
      DEPENDS ${KELVANE_NPM_DIR}/${relative} ${CMAKE_SOURCE_DIR}/tools/icons/woff2_to_ttf.py
      COMMENT "Inflating ${relative}")
    set_source_files_properties(${ttf} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${ttf_relative})
    list(APPEND KELVANE_STYLE_FONTS ${ttf})
  else()
    set_source_files_properties(${KELVANE_NPM_DIR}/${relative} PROPERTIES QT_RESOURCE_ALIAS ${relative})
    list(APPEND KELVANE_STYLE_FONTS ${KELVANE_NPM_DIR}/${relative})
  endif()
endforeach()
qt_add_resources(kelvane_ui style_fonts PREFIX /Kelvane/fonts FILES ${KELVANE_STYLE_FONTS})
