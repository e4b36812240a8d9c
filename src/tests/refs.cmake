# Entity references and links; backgrounds and gradients; vertical alignment, parallax, custom
# CSS and animation records.
sitelune_add_test(sitelune_entityrefs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_entityrefs.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_backgrounds SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backgrounds.cpp LIBS ${SITELUNE_CORE})
sitelune_add_test(sitelune_valignparallax
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_valignparallax.cpp LIBS ${SITELUNE_CORE})
