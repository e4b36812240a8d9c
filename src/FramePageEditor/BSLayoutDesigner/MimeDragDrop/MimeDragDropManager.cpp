/*
 * Copies layout elements to the clipboard as XML and puts such XML back into a page. A paste goes
 * through fixed stages: the text is checked and turned into data objects, the files they refer to
 * are copied into the open project and the keys of those files rewritten, then an item is created
 * for each object and inserted at a place worked out from the selection. Keys change before items
 * are created, so the items are built from the final ones. An item that finds no place is deleted;
 * a placed one becomes the selection, from which the next entry of a list takes its anchor.
 */
#include "MimeDragDropManager.h"

#include "MObject/MObjectListSerializer.h"
#include "Serializable/XmlDocument.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataGeneric.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBloc.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/WebSynchronization/OutputPath.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>

namespace {

// The context must stay this exact string: translations are looked up under it, and with another
// one the source text would be shown.
QString tr(const char *text)
{
    return QCoreApplication::translate("MimeDragDropManager", text);
}

void warn(PageLayoutScene *scene, const QString &text)
{
    MessageBoxZarn::warning(scene ? scene->layoutEditor() : nullptr, QString(), text, MessageBoxZarn::Ok);
}

// The element kinds that the element lists of the page file may hold.
enum class Kind { AnyElement, Container, Row, RowElement };

// Only classes named as component data are created to be checked: nothing else of the
// registry is built from outside text.
bool isComponentClass(const QString &className)
{
    // The prefix test comes first so that other names are not instantiated at all. The cast then
    // turns down a class that has the prefix but is no component, and a name that gave no object.
    // The trial object is destroyed on return.
    if (!className.startsWith(QLatin1String("DataComp")))
        return false;
    const std::unique_ptr<MObject> made(MObject::newInstance(className));
    return qobject_cast<DataComponent *>(made.get()) != nullptr;
}

bool classFitsKind(const QString &className, Kind kind)
{
    const bool container = className == QLatin1String("DataContainer");
    const bool row = className == QLatin1String("DataRow") || className == QLatin1String("DataRowSpacer");
    const bool rowElement = className == QLatin1String("DataBlocContainer")
                            || className == QLatin1String("DataRowJump") || isComponentClass(className);
    switch (kind) {
    case Kind::Container:
        return container;
    case Kind::Row:
        return row;
    case Kind::RowElement:
        return rowElement;
    // Used for the root of the text and for the entries of a list dump, which may be of different
    // kinds: where they go is decided only when they are inserted.
    case Kind::AnyElement:
        return container || row || rowElement;
    }
    return false;
}

// The element and, below it, the entries of every element list, each of its list's kind. The
// document was read within the bounds of a page file, which bound this walk too.
bool elementTreeIsSafe(const XmlElement &element, Kind kind, QString *refused)
{
    // The class is checked before the children, so a refusal stops the walk at once and leaves in
    // refused the name of the class that caused it, at whatever depth it was.
    const QString className = element.attribute(QStringLiteral("class"));
    if (!classFitsKind(className, kind)) {
        *refused = className;
        return false;
    }
    for (XmlElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        Kind listKind = Kind::AnyElement;
        if (tag == QLatin1String("containers"))
            listKind = Kind::Container;
        else if (tag == QLatin1String("rows"))
            listKind = Kind::Row;
        else if (tag == QLatin1String("blocs"))
            listKind = Kind::RowElement;
        else if (tag == QLatin1String("cont")) {
            // This tag is itself the container, not a list of them, so the element is checked
            // directly instead of its children.
            if (!elementTreeIsSafe(child, Kind::Container, refused))
                return false;
            continue;
        } else {
            continue;
        }
        // Each entry is walked in turn with the kind of its list: a DataBlocContainer directly
        // under "rows" is refused, while under "blocs" it passes and its own "cont" is checked
        // next.
        for (XmlElement entry = child.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            if (!elementTreeIsSafe(entry, listKind, refused))
                return false;
        }
    }
    return true;
}

// The clipboard names the folder: only the resources folder of a project folder, that is a
// folder beside a project record and exactly the one that project keeps its resources in.
bool isResourcesFolder(const QString &folder)
{
    // Cleaning also drops a trailing slash; with one left, path() would return the folder itself
    // instead of its parent.
    const QString cleaned = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString projectFolder = QFileInfo(cleaned).path();
    // A link standing there would lend the files of wherever it leads.
    if (QDir::cleanPath(Project::folderPath(projectFolder, Project::ResourcesFolder)) != cleaned
        || QFileInfo(cleaned).isSymLink() || !QFileInfo(cleaned).isDir())
        return false;
    // The record has to load as a project too: a file that merely bears the right name is not
    // enough.
    const QString record = QDir(projectFolder).filePath(Project::projectFileName());
    Project project;
    return QFileInfo(record).isFile() && project.load(record, project.rootName());
}

// Also for a folder not made yet: a project's resources folder comes with its first file.
bool sameFolder(const QString &one, const QString &other)
{
    // The comparison by text has to come first, because canonicalFilePath() is empty for a path
    // that does not exist. The second one catches two spellings of one folder, such as one that
    // goes through a link, and its isEmpty() test keeps two absent folders from counting as the
    // same.
    if (QDir::cleanPath(QFileInfo(one).absoluteFilePath()) == QDir::cleanPath(QFileInfo(other).absoluteFilePath()))
        return true;
    const QString first = QFileInfo(one).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(other).canonicalFilePath();
}

// Missing and Outside both prevent the copy; they are kept apart because bringResources() reports
// them in different messages.
enum class SourceFile { Found, Missing, Outside };

// The regular file a key names in the source folder, its links followed: a key that leads out
// of the folder, by its own segments or through a link, names nothing that may be copied.
SourceFile sourceFile(const QString &sourceFolder, const QString &key, QString *path)
{
    // Keys come with the clipboard.
    if (!OutputPath::isSafe(key))
        return SourceFile::Outside;
    // The canonical path has links and ".." segments resolved, so the comparison below is made on
    // the place where the file really is. It is empty when nothing exists there.
    const QString canonical = QFileInfo(QDir(sourceFolder).filePath(key)).canonicalFilePath();
    if (canonical.isEmpty())
        return SourceFile::Missing;
    const QString root = QFileInfo(sourceFolder).canonicalFilePath();
    // The slash matters: with the root "/p/res", the file "/p/res2/a.png" starts with the root's
    // text but not with "/p/res/".
    if (root.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return SourceFile::Outside;
    const QFileInfo info(canonical);
    // A folder, or a file that cannot be read, counts as missing.
    if (!info.isFile() || !info.isReadable())
        return SourceFile::Missing;
    *path = canonical;
    return SourceFile::Found;
}

// The copy of a key lands in the key's folder under the target folder, its side file in the
// "$vdatas" folder beside it: a link at any of these levels would take it out of the project,
// and so would a link among the side files, which are written through links.
bool landsInside(const QString &targetFolder, const QString &key)
{
    QString level = QDir::cleanPath(targetFolder);
    if (QFileInfo(level).isSymLink())
        return false;
    const QString subFolder = QFileInfo(key).path();
    // For the key "img/a/b.png" the levels checked are the target, then "img", "img/a" and
    // "img/a/$vdatas" below it. For "b.png" the path is ".", which adds no level, so only the
    // target and its "$vdatas" are checked. A level that does not exist yet is no link and passes.
    QStringList names
        = subFolder == QLatin1String(".") ? QStringList() : subFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names << QStringLiteral("$vdatas");
    for (const QString &name : qAsConst(names)) {
        level += QLatin1Char('/') + name;
        if (QFileInfo(level).isSymLink())
            return false;
    }
    // The System filter is needed for links whose target is gone, which Qt otherwise leaves out of
    // the list, and Hidden for names that start with a dot. A folder not made yet gives an empty
    // list.
    const QFileInfoList sideFiles
        = QDir(level).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &sideFile : sideFiles) {
        if (sideFile.isSymLink())
            return false;
    }
    return true;
}

// The key the resource has once brought into the target folder; empty when it could not be
// copied.
QString bringResource(ResourcesImporter &importer, const QString &source, const QString &targetFolder,
                      const QString &key)
{
    // The file goes to the same subfolder it had in its source: "img/a.png" is imported into
    // "img". A key without a folder gives ".", which is passed as an empty subfolder.
    const QString subFolder = QFileInfo(key).path();
    importer.setFolders(targetFolder, subFolder == QLatin1String(".") ? QString() : subFolder);
    return importer.importFileNow(source);
}

QString pathList(const QString &folder, const QStringList &keys)
{
    QStringList files;
    for (const QString &key : keys)
        files << QDir::toNativeSeparators(QDir(folder).filePath(key));
    return files.join(QLatin1Char('\n'));
}

bool isBloc(ItemGeneric *item)
{
    return qobject_cast<ItemBloc *>(item) != nullptr;
}

} // namespace

QString MimeDragDropManager::mimeType(PageLayoutScene *scene)
{
    const int screen = scene ? scene->bScreen() : -1;
    return QStringLiteral("sl5") + bootstrapScreenName(screen, false) + QStringLiteral("/xml");
}

QString MimeDragDropManager::resourcesMimeType()
{
    return QStringLiteral("sl5/resources");
}

QString MimeDragDropManager::sourceResourcesFolder(const QMimeData *data)
{
    // A format that is absent reads as an empty array, and bringResources() does nothing for the
    // empty string this gives.
    return data ? QString::fromUtf8(data->data(resourcesMimeType())) : QString();
}

QString MimeDragDropManager::elementKind(ItemGeneric *item)
{
    // One name for all components lets copyItems() take two components of different classes
    // together, while a row and a container are two kinds and are refused.
    if (qobject_cast<ItemComponent *>(item))
        return QStringLiteral("DataComponent");
    return item ? item->dataClassNameString() : QString();
}

void MimeDragDropManager::copyItems(PageLayoutScene *scene, const QList<ItemGeneric *> &items)
{
    // Every refusal, here and below, returns before the clipboard is touched, so what it held
    // stays there.
    if (items.isEmpty()) {
        warn(scene, tr("No item to copy in clipboard!"));
        return;
    }
    if (BSEditorSelection::containsItemOfClass(items, QStringLiteral("ItemCompShop"))) {
        warn(scene, tr("Can't copy shop item !"));
        return;
    }
    QStringList kinds;
    for (ItemGeneric *item : items) {
        const QString kind = elementKind(item);
        if (!kinds.contains(kind))
            kinds << kind;
    }
    if (kinds.size() > 1) {
        warn(scene, tr("You can copy only one kind of item in clipboard"));
        return;
    }
    QList<QGraphicsItem *> graphicsItems;
    for (ItemGeneric *item : items)
        graphicsItems << item;
    bool written = false;
    const QString xml = ItemGenericExplorer::itemsClipboardXml(graphicsItems, &written);
    if (!written) {
        warn(scene, tr("The elements could not be written: the clipboard keeps what it held."));
        return;
    }
    // The clipboard takes ownership of this object, so it is not deleted here. It is created only
    // once nothing can fail any more.
    auto *data = new QMimeData;
    data->setData(mimeType(scene), xml.toUtf8());
    if (Project *project = Project::instance()) {
        // A project without a folder has no files to lend: the elements are then copied alone, and
        // pasting them brings no resources.
        if (!project->folder().isEmpty())
            data->setData(resourcesMimeType(), project->path(Project::ResourcesFolder).toUtf8());
    }
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void MimeDragDropManager::copySelection(PageLayoutScene *scene)
{
    if (scene)
        copyItems(scene, scene->selectedElementItems());
}

bool MimeDragDropManager::pasteClipboard(PageLayoutScene *scene)
{
    if (!scene)
        return false;
    // This object belongs to the clipboard and must not be deleted.
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return false;
    // The type asked for is that of the current screen. Elements copied on another screen, or
    // content of another program, give an empty text here, which pasteXmlData() only logs.
    const QString xml = QString::fromUtf8(data->data(mimeType(scene)));
    if (!pasteXmlData(scene, xml, false, true, sourceResourcesFolder(data)))
        return false;
    scene->updateAllItemsHeight();
    return true;
}

std::unique_ptr<MObject> MimeDragDropManager::readElementData(const QString &xml, QString *unreadable)
{
    XmlDocument document;
    QString message;
    if (!MObject::readDocument(xml, &document, &message)) {
        // Only this failure fills unreadable. pasteXmlData() relies on that to show the user a
        // message for text that cannot be read, while refused elements are only logged.
        SLLOG(LogFailure) << QStringLiteral("Element XML not read:") << message;
        if (unreadable)
            *unreadable = message;
        return nullptr;
    }
    const XmlElement root = document.documentElement();
    const QString rootClass = root.attribute(QStringLiteral("class"));
    QString refused;
    bool safe = true;
    // A list dump has two levels above its elements: the children of the root are lists, and their
    // children are the entries. Testing safe in both loop conditions stops at the first refusal,
    // so the class logged is the one that caused it.
    if (rootClass == QLatin1String("MObjectListSerializer")) {
        for (XmlElement list = root.firstChildElement(); safe && !list.isNull(); list = list.nextSiblingElement()) {
            for (XmlElement entry = list.firstChildElement(); safe && !entry.isNull();
                 entry = entry.nextSiblingElement())
                safe = elementTreeIsSafe(entry, Kind::AnyElement, &refused);
        }
    } else {
        safe = elementTreeIsSafe(root, Kind::AnyElement, &refused);
    }
    if (!safe) {
        SLLOG(LogFailure) << QStringLiteral("Element XML refused, not an element of its place:") << refused;
        return nullptr;
    }

    // The checks had to come before this line, since it creates an object from a class name found
    // in the text. A name the registry does not know gives null.
    std::unique_ptr<MObject> object(MObject::newInstance(rootClass));
    if (!object)
        return nullptr;
    // A partial read is logged but not refused: the object goes on with what could be read.
    if (!object->fromXmlDocument(document, QStringLiteral("dump"), &message))
        SLLOG(LogFailure) << QStringLiteral("Element XML read partly:") << message;
    if (auto *list = qobject_cast<MObjectListSerializer *>(object.get())) {
        // Nothing but elements reached the list: its entries were checked above.
        for (MObject *entry : list->objects().list()) {
            if (!qobject_cast<DataGeneric *>(entry)) {
                SLLOG(LogFailure) << QStringLiteral("Element XML refused, a list entry is not an element");
                return nullptr;
            }
        }
        return object;
    }
    // The type of the object made is tested as well as the name checked before. On a refusal the
    // unique_ptr destroys the object.
    if (!qobject_cast<DataGeneric *>(object.get())) {
        SLLOG(LogFailure) << QStringLiteral("Element XML refused, not an element:") << rootClass;
        return nullptr;
    }
    return object;
}

ItemGeneric *MimeDragDropManager::pasteXmlData(PageLayoutScene *scene, const QString &xml, bool isNew, bool renewIds,
                                               const QString &sourceResources)
{
    if (xml.isEmpty()) {
        SLLOG(LogInfo) << QStringLiteral("pasteXmlData empty !");
        return nullptr;
    }
    if (!scene || !scene->rootItem()) {
        SLLOG(LogProgrammingError) << QStringLiteral("error: no page is open !");
        return nullptr;
    }
    QString error;
    // This asks about the whole text and tells the user why it is refused. The entries of a list
    // are asked about again below, one at a time.
    if (!scene->canAddXml(xml, &error)) {
        warn(scene, error);
        return nullptr;
    }
    QString unreadable;
    const std::unique_ptr<MObject> object = readElementData(xml, &unreadable);
    if (!object && !unreadable.isEmpty()) {
        warn(scene, tr("The copied elements cannot be pasted: %1").arg(unreadable));
        return nullptr;
    }
    if (!object) {
        SLLOG(LogProgrammingError) << QStringLiteral("no data to paste") << xml;
        return nullptr;
    }
    SLLOG(LogInfo) << QStringLiteral("pasteXmlData") << QString::fromUtf8(object->classNameLowLevel());
    bringResources(scene, object.get(), sourceResources);
    if (auto *list = qobject_cast<MObjectListSerializer *>(object.get())) {
        ItemGeneric *last = nullptr;
        const QList<MObject *> entries = list->objects().list();
        for (MObject *entry : entries) {
            bool written = false;
            const QString dump = entry->toString(QStringLiteral("dump"), true, true, &written);
            // Each entry pasted has changed the page, so the next one is checked against the page
            // as it now is. An entry that cannot be written or added is left out without a message
            // and the loop goes on.
            if (!written || !scene->canAddXml(dump, nullptr))
                continue;
            last = pasteXmlDataGeneric(scene, qobject_cast<DataGeneric *>(entry), isNew, renewIds);
            if (!last) {
                SLLOG(LogInfo) << QStringLiteral("pasteXmlData #0 (pasted_item==0)");
                return nullptr;
            }
        }
        return last;
    }
    ItemGeneric *item = pasteXmlDataGeneric(scene, qobject_cast<DataGeneric *>(object.get()), isNew, renewIds);
    if (!item)
        SLLOG(LogInfo) << QStringLiteral("pasteXmlData #1 (pasted_item==0)");
    return item;
}

ItemGeneric *MimeDragDropManager::pasteXmlDataGeneric(PageLayoutScene *scene, DataGeneric *data, bool isNew,
                                                      bool renewIds)
{
    ItemPageLayout *root = scene ? scene->rootItem() : nullptr;
    ItemGeneric *item = root ? scene->createItemForData(data, renewIds) : nullptr;
    if (!item) {
        SLLOG(LogInfo) << QStringLiteral("MimeDragDropManager::pasteXmlDataGeneric (pasted_item==0)");
        return nullptr;
    }

    // The anchor is the item beside or inside which the new one goes: the first selected item, or
    // else the last visible container. The steps below replace it until it can take the item, and
    // their order matters because each works on the result of the one before.
    ItemGeneric *anchor = nullptr;
    const QList<ItemGeneric *> selected = scene->selection()->selectedItems();
    if (!selected.isEmpty())
        anchor = selected.first();
    else
        anchor = root->lastVisibleContainer();
    // With nothing to hold on to, a bloc or a row needs a container made for it; a container goes
    // straight into the page.
    if (!anchor && !qobject_cast<ItemContainer *>(item))
        anchor = root->addNewContainer();

    // A bloc in a full row hands over to its row, which the next step then exchanges for one with
    // room.
    if (auto *bloc = qobject_cast<ItemBloc *>(anchor)) {
        if (bloc->parentRow() && bloc->parentRow()->isFull())
            anchor = bloc->parentRow();
    }
    if (auto *row = qobject_cast<ItemRow *>(anchor)) {
        // Only a bloc needs room in the row; a pasted row or container goes after it, full or not.
        // The search tries the following rows first, then adds one to the container. If neither
        // gives a row the anchor becomes null and the paste fails below.
        if (row->isFull() && isBloc(item)) {
            ItemRow *room = row->nextRowWithRoom();
            if (!room && row->parentContainerItem())
                room = row->parentContainerItem()->addNewRow();
            anchor = room;
        }
    }
    // From here on a spacer counts as its container: a bloc goes into a free or new row of that
    // container, and a row goes to its end.
    if (auto *spacer = qobject_cast<ItemRowSpacer *>(anchor))
        anchor = spacer->parentContainerItem();

    bool placed = false;
    // A bloc goes right after the anchor bloc, so an anchor at index 2 gives index 3. In a row or
    // a container there is no bloc to follow, and it goes first in the row.
    if (isBloc(item)) {
        auto *element = qobject_cast<ItemRowElement *>(item);
        if (auto *anchorBloc = qobject_cast<ItemBloc *>(anchor)) {
            ItemRow *row = anchorBloc->parentRow();
            placed = row && row->insertElement(row->indexOfElement(anchorBloc) + 1, element);
        } else if (auto *row = qobject_cast<ItemRow *>(anchor)) {
            placed = row->insertElement(0, element);
        } else if (auto *container = qobject_cast<ItemContainer *>(anchor)) {
            ItemRow *row = container->lastFreeRow();
            if (!row)
                row = container->addNewRow();
            placed = row && row->insertElement(0, element);
        }
        // Nothing has taken the item, so it is freed here.
        if (!placed) {
            SLLOG(LogInfo) << QStringLiteral("ERROR pasteClipboard");
            delete item;
            return nullptr;
        }
    } else if (auto *newRow = qobject_cast<ItemRowCommon *>(item)) {
        // The new row goes after reference when there is one, and otherwise to the end of
        // container. A selected component stands for the row it is in, and a bloc container for
        // the container inside it.
        ItemRowCommon *reference = nullptr;
        ItemContainer *container = nullptr;
        if (auto *component = qobject_cast<ItemComponent *>(anchor))
            reference = component->parentRow();
        else if (auto *row = qobject_cast<ItemRowCommon *>(anchor))
            reference = row;
        if (reference)
            container = reference->parentContainerItem();
        else if (auto *anchorContainer = qobject_cast<ItemContainer *>(anchor))
            container = anchorContainer;
        else if (auto *blocContainer = qobject_cast<ItemBlocContainer *>(anchor))
            container = blocContainer->container();
        if (container) {
            // In a container of 5 rows, a reference at index 2 gives 3; without a reference the
            // index is 5, the end.
            int index = container->rows().size();
            if (reference)
                index = container->rows().indexOf(reference) + 1;
            placed = container->insertRow(newRow, index);
        }
    } else if (auto *newContainer = qobject_cast<ItemContainer *>(item)) {
        // Whatever is selected is traced up to the container that holds it, since containers are
        // inserted into the page itself and not into a row.
        ItemContainer *reference = nullptr;
        if (auto *component = qobject_cast<ItemComponent *>(anchor))
            reference = component->parentRow() ? component->parentRow()->parentContainerItem() : nullptr;
        else if (auto *row = qobject_cast<ItemRowCommon *>(anchor))
            reference = row->parentContainerItem();
        else
            reference = qobject_cast<ItemContainer *>(anchor);
        // No reference gives 0, a reference that root does not list gives 1, and one at index 0
        // gives 2.
        int index = 0;
        if (reference) {
            const int found = root->indexOfContainer(reference);
            index = found < 0 ? 1 : found + 2;
        }
        placed = root->insertContainer(newContainer, index);
    }

    // Reached by rows and containers without a place and by items of other kinds, for which placed
    // is still false.
    if (!placed) {
        SLLOG(LogInfo) << QStringLiteral("ERROR pasteClipboard pasted_item=") + elementKind(item)
                              + QStringLiteral(" data_generic=") + QString::fromLatin1(data->metaObject()->className())
                              + QStringLiteral(" item_selected==") + elementKind(anchor);
        delete item;
        return nullptr;
    }
    // This has to follow the insertion, as it selects the item and scrolls to it in the page.
    finishPaste(scene, item, isNew);
    return item;
}

void MimeDragDropManager::bringResources(PageLayoutScene *scene, MObject *elements, const QString &sourceResources)
{
    Project *project = Project::instance();
    if (!elements || sourceResources.isEmpty() || !project || project->folder().isEmpty())
        return;
    const QString target = project->path(Project::ResourcesFolder);
    if (sameFolder(sourceResources, target))
        return;
    // Asked once for the whole paste, as it loads a project record. When it is false no key is
    // looked up, and every file gets the result in elsewhere.
    const bool sourceThere = isResourcesFolder(sourceResources);
    // A folder that is gone lends nothing either, as a project removed since the copy.
    const SourceFile elsewhere = QFileInfo::exists(sourceResources) ? SourceFile::Outside : SourceFile::Missing;
    ResourcesImporter importer;
    // Maps each key of the source to its key in this project. When two references use "img/a.png",
    // the first one copies the file and the second only takes the key stored here.
    QHash<QString, QString> brought;
    QStringList missing;
    QStringList outside;
    QStringList linkedAway;
    // Why each file found could not be copied, as the importer says it.
    QStringList uncopied;
    const QList<EntityRef *> references = EntitiesRetreiver::retrieveFrom(elements);
    for (EntityRef *reference : references) {
        // References that are neither pictures nor files keep their keys.
        if (!qobject_cast<EntityRefImage *>(reference) && !qobject_cast<EntityRefFile *>(reference))
            continue;
        const QString key = reference->key();
        // A key that failed once is not tried again, so each file is named once in the message.
        if (key.isEmpty() || missing.contains(key) || outside.contains(key) || linkedAway.contains(key))
            continue;
        if (!brought.contains(key)) {
            QString source;
            const SourceFile found = sourceThere ? sourceFile(sourceResources, key, &source) : elsewhere;
            // Checked before the importer is called, because the importer creates and writes files
            // at that place.
            if (found == SourceFile::Found && !landsInside(target, key)) {
                SLLOG(LogFailure) << QStringLiteral("pasted resource would leave the project:") << target << key;
                linkedAway << key;
                continue;
            }
            const QString newKey = found == SourceFile::Found ? bringResource(importer, source, target, key) : QString();
            // The key is empty in three cases: the file lies outside, it is missing, or it was
            // found but the importer could not copy it. The last one is listed as missing, with
            // the importer's reasons added. The reference keeps its old key.
            if (newKey.isEmpty()) {
                SLLOG(LogFailure) << QStringLiteral("pasted resource not brought:") << sourceResources << key;
                (found == SourceFile::Outside ? outside : missing) << key;
                if (found == SourceFile::Found)
                    uncopied << importer.failures();
                continue;
            }
            brought.insert(key, newKey);
        }
        reference->setKey(brought.value(key));
    }
    QStringList texts;
    // The two messages exclude each other: here the folder as a whole was turned down, below the
    // folder was accepted and only single keys lead out of it.
    if (!sourceThere && !outside.isEmpty()) {
        texts << tr("The pasted elements name %1 as the resources folder of their project, but it is not the "
                    "resources folder of a project. These files, which they use, were not brought into the "
                    "project:\n%2")
                     .arg(QDir::toNativeSeparators(sourceResources), pathList(sourceResources, outside));
    } else if (!outside.isEmpty()) {
        texts << tr("These files, which the pasted elements use, lead outside the resources folder of the project "
                    "they were copied from, and were not brought into the project:\n%1")
                     .arg(pathList(sourceResources, outside));
    }
    if (!missing.isEmpty()) {
        texts << tr("These files, which the pasted elements use, could not be brought into the project:\n%1")
                     .arg(pathList(sourceResources, missing));
    }
    if (!uncopied.isEmpty())
        texts << uncopied.join(QLatin1Char('\n'));
    if (!linkedAway.isEmpty()) {
        texts << tr("These files, which the pasted elements use, were not brought into the project: a link in "
                    "its resources folder %1 leads where they would be written, outside the project:\n%2")
                     .arg(QDir::toNativeSeparators(target), pathList(sourceResources, linkedAway));
    }
    // All the reasons are gathered into one box. The paste goes on afterwards, whatever could not
    // be brought.
    if (!texts.isEmpty())
        warn(scene, texts.join(QStringLiteral("\n\n")));
}

void MimeDragDropManager::finishPaste(PageLayoutScene *scene, ItemGeneric *item, bool isNew)
{
    if (!scene || !item)
        return;
    // A new component receives its default content before it is refreshed, so that the refresh
    // shows it. A copied one goes through copyComponent(), and a copied item of another kind
    // renews its ids. A new item that is not a component needs neither.
    auto *component = qobject_cast<ItemComponent *>(item);
    if (isNew && component) {
        if (component->dataComponent())
            component->dataComponent()->initDefaultContent();
        component->refreshComponent();
    } else if (!isNew) {
        if (component)
            component->copyComponent();
        else
            item->renewIds();
    }
    // Clearing the selection first leaves the pasted item as the only selected one, and so as the
    // next anchor. Blocs A and B pasted on X in a row with room therefore end up in the order X,
    // A, B.
    scene->selection()->action_UnselectAll();
    item->update();
    item->setSelected(true);
    item->ensureVisible();
    item->refreshChildsComponents();
}
