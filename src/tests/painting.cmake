# Editor painting of backgrounds, rounded borders and colour fills.
sitelune_add_test(sitelune_bgpainting SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bgpainting.cpp LIBS ${SITELUNE_CORE})
