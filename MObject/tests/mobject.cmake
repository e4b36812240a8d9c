# Object model of Modelcore: objects and their XML, owning lists, visitors, class registry.
set(MOBJECT_TEST_MODEL ${CMAKE_CURRENT_LIST_DIR}/TestModel.cpp ${CMAKE_CURRENT_LIST_DIR}/TestModel.h)
sitelune_add_test(modelcore_mobject
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mobject.cpp ${MOBJECT_TEST_MODEL} LIBS Modelcore Qt5::Xml)
sitelune_add_test(modelcore_mobject_lists
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mobjectlists.cpp ${MOBJECT_TEST_MODEL} LIBS Modelcore Qt5::Xml)
sitelune_add_test(modelcore_mobject_explorer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mobjectexplorer.cpp ${MOBJECT_TEST_MODEL} LIBS Modelcore Qt5::Xml)
sitelune_add_test(modelcore_mobject_registry
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mobjectregistry.cpp ${MOBJECT_TEST_MODEL} LIBS Modelcore Qt5::Xml)
