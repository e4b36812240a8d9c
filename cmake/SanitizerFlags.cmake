# Compile flags of the sanitizer builds: every library is built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz build (SITELUNE_FUZZ) also instruments them for
# libFuzzer's coverage, and its targets add libFuzzer's driver. The libraries are shared and
# link with --no-undefined, so they take the sanitizers' shared runtime, found at run time
# through the build's run path.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SITELUNE_FUZZ and SITELUNE_SANITIZE need clang: configure with "
                      "CC=clang-14 CXX=clang++-14 (scripts/setup.sh installs it)")
endif()
set(SITELUNE_SANITIZERS address,undefined)
if(SITELUNE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_compile_options(-fsanitize=${SITELUNE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=${SITELUNE_SANITIZERS} -shared-libsan)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
                OUTPUT_VARIABLE SITELUNE_SANITIZER_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
list(APPEND CMAKE_BUILD_RPATH ${SITELUNE_SANITIZER_RUNTIME_DIR})
# Line tables are enough for the sanitizers' stack traces, and -O1 builds the tree much faster
# than -O2 at little cost in executions per second (-O0 builds faster still, runs slower).
set(SITELUNE_FUZZ_OPTIMIZATION "-O1" CACHE STRING "Optimization level of the sanitizer builds")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "${SITELUNE_FUZZ_OPTIMIZATION} -gline-tables-only -DNDEBUG")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "${SITELUNE_FUZZ_OPTIMIZATION} -gline-tables-only -DNDEBUG")
