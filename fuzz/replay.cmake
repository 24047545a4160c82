# The fuzz targets: their sources (the target's own file and what it needs beyond its libraries)
# and libraries. Included by fuzz/CMakeLists.txt to build them for libFuzzer, and by the tests to
# build the same sources with fuzz/replay_main.cpp, replaying each committed corpus as a test.
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KELVANE_FUZZ_LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(KELVANE_FUZZ_MD4C REQUIRED IMPORTED_TARGET md4c)

set(KELVANE_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KELVANE_FUZZ_SRC ${CMAKE_CURRENT_LIST_DIR}/../src)
set(KELVANE_FUZZ_TARGETS net_frames reducer decoders archive markdown)

set(KELVANE_FUZZ_net_frames_SOURCES ${KELVANE_FUZZ_DIR}/net_frames_fuzz.cpp
    ${KELVANE_FUZZ_SRC}/net/frame_reader.cpp ${KELVANE_FUZZ_SRC}/net/inbound.cpp)
set(KELVANE_FUZZ_net_frames_LIBRARIES kelvane_core)

set(KELVANE_FUZZ_reducer_SOURCES ${KELVANE_FUZZ_DIR}/reducer_fuzz.cpp ${KELVANE_FUZZ_SRC}/net/inbound.cpp)
set(KELVANE_FUZZ_reducer_LIBRARIES kelvane_core)

set(KELVANE_FUZZ_decoders_SOURCES ${KELVANE_FUZZ_DIR}/decoders_fuzz.cpp)
set(KELVANE_FUZZ_decoders_LIBRARIES kelvane_core)

set(KELVANE_FUZZ_archive_SOURCES ${KELVANE_FUZZ_DIR}/archive_fuzz.cpp ${KELVANE_FUZZ_SRC}/host/asset_archive.cpp)
set(KELVANE_FUZZ_archive_LIBRARIES kelvane_core Qt6::Core PkgConfig::KELVANE_FUZZ_LIBZIP)

set(KELVANE_FUZZ_markdown_SOURCES ${KELVANE_FUZZ_DIR}/markdown_fuzz.cpp
    ${KELVANE_FUZZ_SRC}/ui/controls/markdown/markdown_renderer.cpp
    ${KELVANE_FUZZ_SRC}/ui/controls/markdown/markdown_style_sheet.cpp
    ${KELVANE_FUZZ_SRC}/ui/controls/text/span_markup.cpp)
set(KELVANE_FUZZ_markdown_LIBRARIES kelvane_core Qt6::Gui PkgConfig::KELVANE_FUZZ_MD4C)

# `<target>_replay`, run by the test `<target>_fuzz_corpus` over fuzz/corpus/<target>.
function(kelvane_fuzz_replay_test name)
  add_executable(${name}_replay ${KELVANE_FUZZ_${name}_SOURCES} ${KELVANE_FUZZ_DIR}/replay_main.cpp)
  target_include_directories(${name}_replay PRIVATE ${KELVANE_FUZZ_SRC})
  target_link_libraries(${name}_replay PRIVATE ${KELVANE_FUZZ_${name}_LIBRARIES})
  add_test(NAME ${name}_fuzz_corpus COMMAND ${name}_replay ${KELVANE_FUZZ_DIR}/corpus/${name})
endfunction()
