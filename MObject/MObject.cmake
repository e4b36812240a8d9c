# The object-model sources that Modelcore adds to those of Serializable, relative to this
# folder. scripts/check_sources.py fails when a source file under MObject/ is in no list.
set(MOBJECT_SOURCES
    # top level
    MObject.cpp MObject.h
    MObjectBasicContainer.cpp MObjectBasicContainer.h
    MObjectContainer.h
    MObjectContext.cpp MObjectContext.h
    MObjectExplorer.cpp MObjectExplorer.h
    MObjectListSerializer.cpp MObjectListSerializer.h
    MObjectRegistry_p.h
    SerialExplorerBridge.cpp SerialExplorerBridge.h
)
