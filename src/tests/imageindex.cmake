# Index of published images, image units and serialisable image references.
sitelune_add_test(sitelune_imageindex SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_imageindex.cpp LIBS ${SITELUNE_CORE})
