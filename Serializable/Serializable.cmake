# Sources of Serializable by folder; Modelcore builds them too. scripts/check_sources.py
# fails when a source file under Serializable/ is in no list.
set(SERIALIZABLE_SOURCES
    # top level
    DecimalText.h
    PlainValues_p.h
    PointParts_p.h
    SContext.cpp SContext.h
    SContextMObjectMember.cpp
    SExplorer.cpp SExplorer.h
    SExplorerRenewUidRecursive.cpp SExplorerRenewUidRecursive.h
    Serializable.cpp Serializable.h
    SerializableBuild.cpp SerializableBuild.h
    SmartList.h
    SmartListBase.cpp SmartListBase.h
    XmlDocument.cpp XmlDocument.h
    XmlDocument_p.h
    XmlElement.cpp XmlElement.h
    serializable_global.h
)
