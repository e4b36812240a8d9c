#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>

#include <memory>

class DataGeneric;
class ItemGeneric;
class MObject;
class PageLayoutScene;
class QMimeData;

// Element clipboard of the layout scene: the selected elements as XML under a mime type of the
// scene's screen, and the insertion of element XML where the selection points. Stateless.
class SITELUNE_EXPORT MimeDragDropManager
{
public:
    // "sl5" + the screen's short name + "/xml": data copied on one screen pastes on that
    // screen only.
    static QString mimeType(PageLayoutScene *scene);
    // Beside the elements: the resources folder of the project they were copied from.
    static QString resourcesMimeType();
    // That folder, or empty when the data has none.
    static QString sourceResourcesFolder(const QMimeData *data);
    static void copyItems(PageLayoutScene *scene, const QList<ItemGeneric *> &items);
    static void copySelection(PageLayoutScene *scene);
    // True when something was inserted.
    static bool pasteClipboard(PageLayoutScene *scene);
    // The last inserted item, or null. Elements copied from another project's resources
    // folder bring the pictures and files they use (bringResources()).
    static ItemGeneric *pasteXmlData(PageLayoutScene *scene, const QString &xml, bool isNew, bool renewIds,
                                     const QString &sourceResources = QString());
    static ItemGeneric *pasteXmlDataGeneric(PageLayoutScene *scene, DataGeneric *data, bool isNew, bool renewIds);
    static void finishPaste(PageLayoutScene *scene, ItemGeneric *item, bool isNew);

    // Element data read from XML of any origin: an element (a DataGeneric) or a list dump of
    // elements (an MObjectListSerializer). The text is read within the bounds of a page file,
    // the class names are checked before anything is created, and inside an element every
    // rows, blocs or containers list may only hold elements of its kind. Anything else is
    // refused, logged, and gives null; unreadable receives the reason when the text itself
    // cannot be read (not XML, or nested past those bounds).
    static std::unique_ptr<MObject> readElementData(const QString &xml, QString *unreadable = nullptr);

    // Copies into the current project's resources the pictures and files that the elements
    // use, from the resources folder of the project they come from, as the resources importer
    // does (a name taken gets a free one, content already there is not copied again); the
    // references take the keys they get. Only regular files that lie inside that folder, links
    // followed, are copied, and only from the resources folder of a project. Those not brought
    // keep their key and are named in one message. Nothing is done within one project.
    static void bringResources(PageLayoutScene *scene, MObject *elements, const QString &sourceResources);

    // "DataComponent" for any component, else the item's data class.
    static QString elementKind(ItemGeneric *item);
};
