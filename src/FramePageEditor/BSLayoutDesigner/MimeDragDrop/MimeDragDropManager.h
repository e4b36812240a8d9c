#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>

#include <memory>

class DataGeneric;
class ItemGeneric;
class MObject;
class PageLayoutScene;

// Element clipboard of the layout scene: the selected elements as XML under a mime type of the
// scene's screen, and the insertion of element XML where the selection points. Stateless.
class SITELUNE_EXPORT MimeDragDropManager
{
public:
    // "sl5" + the screen's short name + "/xml": data copied on one screen pastes on that
    // screen only.
    static QString mimeType(PageLayoutScene *scene);
    static void copyItems(PageLayoutScene *scene, const QList<ItemGeneric *> &items);
    static void copySelection(PageLayoutScene *scene);
    // True when something was inserted.
    static bool pasteClipboard(PageLayoutScene *scene);
    // The last inserted item, or null.
    static ItemGeneric *pasteXmlData(PageLayoutScene *scene, const QString &xml, bool isNew, bool renewIds);
    static ItemGeneric *pasteXmlDataGeneric(PageLayoutScene *scene, DataGeneric *data, bool isNew, bool renewIds);
    static void finishPaste(PageLayoutScene *scene, ItemGeneric *item, bool isNew);

    // Element data read from XML of any origin: an element (a DataGeneric) or a list dump of
    // elements (an MObjectListSerializer). The class names are checked before anything is
    // created, and inside an element every rows, blocs or containers list may only hold
    // elements of its kind. Anything else is refused, logged, and gives null.
    static std::unique_ptr<MObject> readElementData(const QString &xml);

    // "DataComponent" for any component, else the item's data class.
    static QString elementKind(ItemGeneric *item);
};
