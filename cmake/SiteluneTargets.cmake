# Helpers shared by every deliverable: shared libraries with hidden visibility, an export
# macro of their own and a version node of their own, one include root per deliverable, and
# the one recipe by which every test is registered with CTest.

set(SITELUNE_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QMap>
    <QtCore/QHash> <QtCore/QVariant> <QtCore/QByteArray> <QtCore/QDebug>)

# sitelune_include_root(Target PREFIX folder [EXCLUDE entries...])
# Gives Target the include root build/include/<Target>, in which folder is seen as PREFIX:
# clients write "PREFIX/Sub/Header.h". Entries of folder listed in EXCLUDE stay out of sight
# (a library nested in another's folder). Several calls add several prefixes to one root.
function(sitelune_include_root target prefix folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(ARG_EXCLUDE)
    file(MAKE_DIRECTORY ${root}/${prefix})
    file(GLOB entries RELATIVE ${folder} ${folder}/*)
    foreach(entry IN LISTS entries)
      if(NOT entry IN_LIST ARG_EXCLUDE AND NOT entry STREQUAL "tests"
         AND NOT entry STREQUAL "CMakeLists.txt")
        file(CREATE_LINK ${folder}/${entry} ${root}/${prefix}/${entry} SYMBOLIC)
      endif()
    endforeach()
  else()
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# sitelune_add_library(Name VERSION_NODE NODE DEFINE MACRO SOURCES ...)
# Builds a shared library whose symbols are hidden unless exported, carry the version node
# NODE and bind inside the library (-Bsymbolic): each client binds to the library it was
# linked against even when two loaded libraries define the same names. A dropped result
# marked [[nodiscard]] (a write's answer) does not build: the failure it holds would go unsaid.
function(sitelune_add_library name)
  cmake_parse_arguments(ARG "" "VERSION_NODE;DEFINE" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(CONFIGURE OUTPUT ${map} CONTENT "${ARG_VERSION_NODE} {\n  global: *;\n};\n" @ONLY)
  set_target_properties(${name} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR}
      LINK_DEPENDS ${map})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINE} QT_NO_CAST_FROM_BYTEARRAY)
  target_compile_options(${name} PRIVATE -Werror=unused-result)
  target_link_options(${name} PRIVATE
      "LINKER:--version-script=${map}" "LINKER:-Bsymbolic" "LINKER:--no-undefined")
  target_precompile_headers(${name} PRIVATE ${SITELUNE_PCH_HEADERS})
endfunction()

# Test executables share one precompiled header of the core Qt headers and QtTest. QtTest's
# headers depend on which Qt modules a test links (QT_*_LIB): every test links those of the
# test support, and so does this target.
function(sitelune_add_test_pch)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/sl_test_pch_main.cpp CONTENT "int main() { return 0; }\n" @ONLY)
  add_executable(sl_test_pch ${CMAKE_BINARY_DIR}/sl_test_pch_main.cpp)
  target_link_libraries(sl_test_pch PRIVATE Qt5::Test Qt5::Widgets Qt5::Network)
  target_precompile_headers(sl_test_pch PRIVATE ${SITELUNE_PCH_HEADERS} <QtTest/QtTest>)
endfunction()

# sitelune_add_test(stem [VARIANT v] [SOURCES extra...] LIBS ... [NEEDS targets...]
#                   [SERIAL] [FOLDER own|program] [PROGRAM_DATA] [HELPERS stems...]
#                   [X11 suffix [test functions...]] [TIMEOUT s] [ENVIRONMENT ...])
# One QtTest executable built from tst_<stem>.cpp of the current tests folder, registered with
# CTest as <prefix>_<stem>[_<v>], where the folder's CMakeLists sets SITELUNE_TEST_PREFIX.
#   VARIANT      another build of the same file; SL_TEST_VARIANT="v" tells which.
#   NEEDS        targets built first (program data, web assets, fixtures).
#   SERIAL       runs alone (the preview server always tries ports 8080 to 8089 first).
#   FOLDER       own: a folder of its own under tests/ (the test fills a data folder beside
#                its executable); program: beside the program, reading its data.
#   PROGRAM_DATA links the program's data folder beside the executable (with FOLDER own).
#   HELPERS      executables from <stem>.cpp built beside the test with the same libraries.
#   X11          also runs the executable (or only the given functions) on a virtual X
#                server, as <name>_<suffix>, with SL_X11_RUN=1.
function(sitelune_add_test stem)
  if(NOT SITELUNE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "SERIAL;PROGRAM_DATA" "VARIANT;TIMEOUT;FOLDER"
                        "SOURCES;LIBS;NEEDS;HELPERS;X11;ENVIRONMENT" ${ARGN})
  set(name ${SITELUNE_TEST_PREFIX}_${stem})
  if(ARG_VARIANT)
    set(name ${name}_${ARG_VARIANT})
  endif()
  set(exe tst_${name})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources ${dir}/tst_${stem}.cpp)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
    list(APPEND sources ${source})
  endforeach()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE SlTestSupport Qt5::Test ${ARG_LIBS})
  target_precompile_headers(${exe} REUSE_FROM sl_test_pch)
  if(ARG_VARIANT)
    target_compile_definitions(${exe} PRIVATE SL_TEST_VARIANT="${ARG_VARIANT}")
  endif()
  if(ARG_NEEDS)
    add_dependencies(${exe} ${ARG_NEEDS})
  endif()

  set(out ${SITELUNE_TESTS_DIR})
  if(ARG_FOLDER STREQUAL "own")
    set(out ${SITELUNE_TESTS_DIR}/${name})
  elseif(ARG_FOLDER STREQUAL "program")
    set(out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endif()
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
  if(ARG_PROGRAM_DATA)
    add_dependencies(${exe} sitelune_data sitelune_web_assets)
    add_custom_command(TARGET ${exe} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${SITELUNE_DATA_DIR} ${out}/data VERBATIM)
  endif()
  foreach(helper IN LISTS ARG_HELPERS)
    add_executable(${helper} ${dir}/${helper}.cpp)
    target_link_libraries(${helper} PRIVATE ${ARG_LIBS})
    set_target_properties(${helper} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
    add_dependencies(${exe} ${helper})
  endforeach()

  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${exe})
  sitelune_test_properties(${name} ${ARG_TIMEOUT} offscreen "${ARG_SERIAL}" "${ARG_ENVIRONMENT}")

  if(ARG_X11)
    list(POP_FRONT ARG_X11 suffix)
    find_program(XVFB_RUN_PROGRAM xvfb-run)
    if(XVFB_RUN_PROGRAM)
      add_test(NAME ${name}_${suffix} COMMAND ${XVFB_RUN_PROGRAM} -a -s "-screen 0 1920x1200x24"
               $<TARGET_FILE:${exe}> ${ARG_X11})
      set(platform xcb)
    else()
      # Tests that need a screen fail and say so.
      add_test(NAME ${name}_${suffix} COMMAND ${exe} ${ARG_X11})
      set(platform offscreen)
    endif()
    sitelune_test_properties(${name}_${suffix} 120 ${platform} "${ARG_SERIAL}"
                             "SL_X11_RUN=1;${ARG_ENVIRONMENT}")
  endif()
endfunction()

# Each test gets a home and a temporary folder of its own: settings, data, caches and scratch
# files never touch the user's, nor those of a run of the same test in another tree.
function(sitelune_test_properties name timeout platform serial environment)
  if(NOT serial)
    set(serial FALSE)
  endif()
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${home}/tmp)
  set_tests_properties(${name} PROPERTIES
      TIMEOUT ${timeout}
      RUN_SERIAL "${serial}"
      ENVIRONMENT "QT_QPA_PLATFORM=${platform};HOME=${home};TMPDIR=${home}/tmp;XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;${environment}")
endfunction()
