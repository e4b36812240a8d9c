# Page CSS optimizer: rule filter, merging, order and media groups.
sitelune_add_test(sitelune_cssoptimizer SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagecssoptimizer.cpp LIBS ${SITELUNE_CORE})
