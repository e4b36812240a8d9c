# Helpers shared by every deliverable: shared libraries with hidden visibility, an export
# macro of their own and a version node of their own, tests registered with CTest.

set(SITELUNE_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QMap>
    <QtCore/QHash> <QtCore/QVariant> <QtCore/QByteArray> <QtCore/QDebug>)

# Collects the sources of a folder tree, leaving out its tests/ and any folder listed in EXCLUDE.
function(sitelune_collect_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  set(kept)
  foreach(f IN LISTS found)
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "^tests/" OR rel MATCHES "/tests/")
      continue()
    endif()
    set(skip FALSE)
    foreach(ex IN LISTS ARG_EXCLUDE)
      if(rel MATCHES "^${ex}/")
        set(skip TRUE)
      endif()
    endforeach()
    if(NOT skip)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Every folder of a tree holding a header, tests/ left out: the include path of a deliverable.
function(sitelune_header_dirs out dir)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(dirs ${dir})
  foreach(h IN LISTS headers)
    get_filename_component(d ${h} DIRECTORY)
    if(NOT d MATCHES "/tests(/|$)")
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# sitelune_add_library(Name VERSION_NODE NODE DEFINE MACRO SOURCES ...)
# Builds a shared library whose symbols are hidden unless exported, carry the version node
# NODE and bind inside the library (-Bsymbolic): each client binds to the library it was
# linked against even when two loaded libraries define the same names.
function(sitelune_add_library name)
  cmake_parse_arguments(ARG "" "VERSION_NODE;DEFINE" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(WRITE ${map} "${ARG_VERSION_NODE} {\n  global: *;\n};\n")
  set_target_properties(${name} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR}
      LINK_DEPENDS ${map})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINE} QT_NO_CAST_FROM_BYTEARRAY)
  target_link_options(${name} PRIVATE
      "LINKER:--version-script=${map}" "LINKER:-Bsymbolic" "LINKER:--no-undefined")
  target_precompile_headers(${name} PRIVATE ${SITELUNE_PCH_HEADERS})
endfunction()

# Test executables share one precompiled header; they must be compiled with the same flags
# as this target (same definitions, same position-independence).
set(SITELUNE_TEST_DEFINES SITELUNE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
function(sitelune_add_test_pch)
  file(WRITE ${CMAKE_BINARY_DIR}/sl_test_pch_main.cpp "int main() { return 0; }\n")
  add_executable(sl_test_pch ${CMAKE_BINARY_DIR}/sl_test_pch_main.cpp)
  target_link_libraries(sl_test_pch PRIVATE Qt5::Test Qt5::Widgets)
  target_compile_definitions(sl_test_pch PRIVATE ${SITELUNE_TEST_DEFINES})
  # QtTest and Qt module headers depend on which Qt modules a test links (QT_*_LIB): only
  # the core headers are shared.
  target_precompile_headers(sl_test_pch PRIVATE ${SITELUNE_PCH_HEADERS})
endfunction()

# sitelune_add_test(name SOURCES ... LIBS ... [ENVIRONMENT ...] [LABELS ...])
# A QtTest executable in the tests folder of the build, registered with CTest.
function(sitelune_add_test name)
  if(NOT SITELUNE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(tst_${name} ${ARG_SOURCES})
  target_link_libraries(tst_${name} PRIVATE SlTestSupport Qt5::Test ${ARG_LIBS})
  target_compile_definitions(tst_${name} PRIVATE ${SITELUNE_TEST_DEFINES})
  set_target_properties(tst_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITELUNE_TESTS_DIR})
  target_precompile_headers(tst_${name} REUSE_FROM sl_test_pch)
  add_test(NAME ${name} COMMAND tst_${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Each test gets a home of its own: settings, data and caches never touch the user's.
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${name} PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      LABELS "${ARG_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;${ARG_ENVIRONMENT}")
endfunction()
