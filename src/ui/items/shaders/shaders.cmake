# The blend effect's shaders, baked for every graphics API the scene graph may use (qsb from
# qt6-shader-baker) and embedded at :/Kelvane/shaders/.
find_program(KELVANE_QSB qsb REQUIRED
             HINTS /usr/lib/qt6/bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}")
set(KELVANE_SHADER_OUT ${CMAKE_CURRENT_BINARY_DIR}/shaders)
set(KELVANE_SHADER_FILES)
foreach(stage vert frag)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/items/shaders/layer_blend.${stage})
  set(baked ${KELVANE_SHADER_OUT}/layer_blend.${stage}.qsb)
  # The scene graph's batching renderer needs the vertex stage in its batchable variant too.
  set(batchable "")
  if(stage STREQUAL "vert")
    set(batchable -b)
  endif()
  add_custom_command(
    OUTPUT ${baked}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVANE_SHADER_OUT}
    COMMAND ${KELVANE_QSB} ${batchable} --glsl "100 es,120,150" --hlsl 50 --msl 12 -o ${baked} ${source}
    DEPENDS ${source}
    COMMENT "Baking layer_blend.${stage}")
  set_source_files_properties(${baked} PROPERTIES QT_RESOURCE_ALIAS layer_blend.${stage}.qsb GENERATED TRUE)
  list(APPEND KELVANE_SHADER_FILES ${baked})
endforeach()
qt_add_resources(kelvane_ui layer_blend_shaders PREFIX /Kelvane/shaders FILES ${KELVANE_SHADER_FILES})
