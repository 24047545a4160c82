# The code highlighter's files, made at build time from the highlight.js npm package: its core and
# languages rewritten for Qt's JavaScript engine, and its CSS themes converted into class-to-style
# maps (convert_code_themes.py). Embedded at :/Kelvane/highlight/.
set(KELVANE_HLJS_DIR ${CMAKE_SOURCE_DIR}/third_party/npm/node_modules/highlight.js)
set(KELVANE_HLJS_OUT ${CMAKE_CURRENT_BINARY_DIR}/highlight)
set(KELVANE_HLJS_FILES ${KELVANE_HLJS_OUT}/code_themes.json ${KELVANE_HLJS_OUT}/hljs_core.js
                       ${KELVANE_HLJS_OUT}/hljs_languages.json)
file(GLOB KELVANE_HLJS_INPUTS CONFIGURE_DEPENDS ${KELVANE_HLJS_DIR}/lib/core.js ${KELVANE_HLJS_DIR}/lib/languages/*.js
     ${KELVANE_HLJS_DIR}/styles/*.css ${KELVANE_HLJS_DIR}/styles/base16/*.css)
add_custom_command(
  OUTPUT ${KELVANE_HLJS_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVANE_HLJS_OUT}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/controls/markdown/convert_code_themes.py ${KELVANE_HLJS_DIR}
          ${KELVANE_HLJS_OUT}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/controls/markdown/convert_code_themes.py ${KELVANE_HLJS_INPUTS}
  COMMENT "Converting the code highlighter and its themes")
foreach(file ${KELVANE_HLJS_FILES})
  get_filename_component(name ${file} NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name} GENERATED TRUE)
endforeach()
qt_add_resources(kelvane_ui code_highlighter PREFIX /Kelvane/highlight FILES ${KELVANE_HLJS_FILES})

# Markdown is parsed by md4c (Debian's libmd4c-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(MD4C REQUIRED IMPORTED_TARGET md4c)
target_link_libraries(kelvane_ui PUBLIC PkgConfig::MD4C)
