/*
 * Finds the places of the open project that use an entity, shows them and opens the one the user
 * picks. The static methods form a chain: describeEntity fills the result's key, label and dump,
 * findEntityUsages adds the places, checkEntityUsage shows them in the dialog, and goToPlace hands
 * the accepted one to the page editor. The result object carries everything between these steps,
 * and the dialog keeps its own copy of it. A single retriever does all the searching, so its
 * owners must be emptied before each walk.
 */
#include "DialogEntityFinder.h"

#include "PageLinkingRetriever.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/FramePageEditor/SearchManager/SearchPanel.h"
#include "WidgetRefPages.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using SiteSearch::SearchPanel;

DialogEntityFinder::DialogEntityFinder(QWidget *parent, const EntityFinderResult *result, bool removalWarning)
    : Dialog(parent)
    , mResult(result ? *result : EntityFinderResult())
    , mTable(new WidgetRefPages(this))
{
    setWindowTitle(tr("Resource project finder"));
    resize(796, 427);
    setMinimumSize(700, 400);
    enableAutoSaveGeometry(QString());

    // The count is filled in first and the label last, so that a "%1" inside a label is not taken
    // for a placeholder. The label is escaped because the text holds HTML tags.
    mLabelText = tr("resource '%2' found in %1 location(s) in the project")
                     .arg(mResult.count())
                     .arg(QStringLiteral("<b>") + mResult.label.toHtmlEscaped() + QStringLiteral("</b>"));
    if (removalWarning)
        mLabelText += QStringLiteral("<br>") + tr("If you want to remove this object, you have to to remove from each location");

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(mLabelText, this);
    label->setWordWrap(true);
    label->setMargin(10);
    layout->addWidget(label);

    auto *group = new QGroupBox(tr("Locations"), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(mTable);
    layout->addWidget(group);
    mTable->setResult(mResult);

    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *goButton = new Button(tr("See resource usage location"), this);
    row->addWidget(goButton);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogEntityFinder::reject);
    // The button and a double click only accept the dialog; opening the place is left to
    // checkEntityUsage once exec has returned.
    connect(goButton, &QPushButton::clicked, this, &DialogEntityFinder::accept);
    connect(mTable, &WidgetRefPages::doubleClic, this, &DialogEntityFinder::accept);
}

bool DialogEntityFinder::describeEntity(const EntityRef *entity, EntityFinderResult &result)
{
    // The result may come from an earlier search, so it is emptied before anything is filled in.
    result.clear();
    if (!entity) {
        result.label = QStringLiteral("*invalid*");
        return false;
    }
    result.key = entity->key();
    result.label = entity->key();
    // The key is joined to a file path only once isSafeKey has accepted it. If the album cannot be
    // read, the label stays the key.
    if (qobject_cast<const EntityRefGallery *>(entity) && Project::isSafeKey(entity->key())) {
        const QString root = CentralizedComponentTools::entitiesRootPath(Project::instance());
        VFileData album;
        if (!root.isEmpty() && album.readFile(root + entity->key()))
            result.label = album.displayName();
    }
    // A style is known to the user by its name, not by its id.
    if (qobject_cast<const EntityTextStyle *>(entity)) {
        if (const TextStyle *style = TextStyleManager::instance()->styleById(entity->key()))
            result.label = style->name();
    }
    bool written = false;
    result.dump = entity->toString(QStringLiteral("dump"), true, true, &written);
    // Without a dump the key and label are discarded too, so a caller sees either a full
    // description or none.
    if (!written)
        result.clear();
    return written;
}

QString DialogEntityFinder::labelText() const
{
    return mLabelText;
}

// Works through four areas in turn: project properties, page properties, page contents and albums.
// It returns true once the entity is described, even if no place was found; whether the entity is
// used is told by the result, not by the return value.
bool DialogEntityFinder::findEntityUsages(EntityRef *entity, EntityFinderResult &result)
{
    if (!describeEntity(entity, result))
        return false;
    Project *project = Project::instance();
    ExplorationCache cache(project);
    PageLinkingRetriever retriever(&cache);
    retriever.target = entity;

    const auto walk = [&](int flags) {
        // Owners left from the previous walk would otherwise be reported again under the wrong
        // kind of place.
        retriever.owners.clear();
        project->exploreEntities(&retriever, flags, QStringList());
        return retriever.owners.values();
    };
    // The project is a single place, so it matters only whether this walk found an owner, not
    // which one.
    if (!walk(Project::ExploreProject).isEmpty())
        result.addPlace(EntityFinderItemInfo::ProjectProperties);
    // The publication settings hold no entity reference that the project walk reaches.
    const QStringList propertyOwners = walk(Project::ExplorePageProperties);
    for (const QString &owner : propertyOwners)
        result.addPlace(EntityFinderItemInfo::PageProperties, owner);
    const QStringList pageOwners = walk(Project::ExplorePages);
    for (const QString &owner : pageOwners)
        result.addPlace(EntityFinderItemInfo::PageContent, owner);
    // A resource used only in an album must not look unused, or it could be deleted.
    const QStringList albumKeys = GalleryTools::galleryKeys(project);
    for (const QString &key : albumKeys) {
        MObject *album = cache.album(key);
        // An album the cache cannot give is passed over, and the search goes on with the others.
        if (!album)
            continue;
        retriever.owners.clear();
        // The retriever stands in as the sync context, so syncing the album shows it the
        // references the album holds. The album's own key is recorded as the place, whatever the
        // owners are.
        album->sync(&retriever);
        if (!retriever.owners.isEmpty())
            result.addPlace(EntityFinderItemInfo::Album, key);
    }
    return true;
}

bool DialogEntityFinder::checkEntityUsage(QWidget *parent, EntityRef *entity, bool showDialog, bool removalWarning)
{
    EntityFinderResult result;
    // The return value is not needed: a failed description adds no place, and the next test looks
    // at the result itself.
    findEntityUsages(entity, result);
    if (!result.found)
        return false;
    // Lets a caller ask only whether the entity is used, with no window opened.
    if (!showDialog)
        return true;
    DialogEntityFinder dialog(parent, &result, removalWarning);
    // The current row is read after exec returns, while the dialog still exists on the stack.
    // Closing it opens nothing.
    if (dialog.exec() == QDialog::Accepted)
        goToPlace(result, dialog.table()->currentPlace());
    // Still true when the dialog was closed or the place could not be opened, since the answer is
    // about use, not navigation.
    return true;
}

bool DialogEntityFinder::checkEntityUsageAndGoTo(QWidget *parent, EntityRef *entity, bool showDialog)
{
    // This shortcut always asks for the removal warning.
    return checkEntityUsage(parent, entity, showDialog, true);
}

PageEditorStartContext DialogEntityFinder::startContextOf(const EntityFinderResult &result,
                                                          const EntityFinderItemInfo &place)
{
    PageEditorStartContext context;
    switch (place.kind) {
    case EntityFinderItemInfo::PageContent:
        context.kind = PageEditorStartContext::PageContent;
        context.pageKey = place.pageKey;
        // The page panel's search marks the element that holds the entity and scrolls to it.
        context.searchText = QStringLiteral(":show \"") + result.key + QLatin1Char('"');
        // For the key "a.png" the search text is :show "a.png", quotes included.
        break;
    case EntityFinderItemInfo::PageProperties:
        context.kind = PageEditorStartContext::Page;
        context.pageKey = place.pageKey;
        break;
    case EntityFinderItemInfo::ProjectProperties:
        context.kind = PageEditorStartContext::ProjectSettings;
        break;
    case EntityFinderItemInfo::PublicationSettings:
        context.kind = PageEditorStartContext::PublicationSettings;
        break;
    case EntityFinderItemInfo::Album:
        context.kind = PageEditorStartContext::Album;
        // For an album place, pageKey holds the album's key, which the editor expects as an
        // element key.
        context.elementKey = place.pageKey;
        break;
    // The kind stays as the new context had it, which goToPlace checks before opening anything.
    default:
        break;
    }
    return context;
}

bool DialogEntityFinder::goToPlace(const EntityFinderResult &result, const EntityFinderItemInfo &place)
{
    const PageEditorStartContext context = startContextOf(result, place);
    if (context.kind == PageEditorStartContext::None) {
        SLLOG(LogInfo) << QStringLiteral("DialogEntityFinder::goToPlace: no place to open") << place.kind
                       << place.pageKey;
        return false;
    }
    SearchPanel::openStartContext(context);
    return true;
}
