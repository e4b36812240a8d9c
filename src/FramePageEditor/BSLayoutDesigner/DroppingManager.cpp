/*
 * Turns a drag over the layout into an insertion point. A prepare method builds the dragged data
 * and its wrapped copies from the mime data; the compute methods then translate a scene point into
 * insertIndex and dropRect, showIndicator() displays the bar and raises active, and canDrop(),
 * dataForTarget() and insertIntoRow() work from that state. Whether a source item is set separates
 * a move from a new insertion. The prepare methods overwrite the dragged data pointer without
 * deleting the old object, so reset() or discardDraggedData() has to run between two drags.
 */
#include "DroppingManager.h"

#include "DropPositionInfo.h"
#include "DroppingIndicator.h"
#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemContainer.h"
#include "ItemPageLayout.h"
#include "ItemRow.h"
#include "PageLayoutEditor.h"
#include "PageLayoutScene.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Elements/DataBloc.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FramePageEditor/BSLayoutDesigner/MimeDragDrop/MimeDragDropManager.h"
#include "src/common/BasicControls/MimeDataHelpers.h"
#include "src/common/Theme/GuiTheme.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QMimeData>

#include <memory>

namespace {

// The test goes by class name through the meta-object, so the component's type need not be known
// here; null counts as no anchor.
bool isAnchor(const QObject *data)
{
    return data && data->inherits("DataCompAnchor");
}

// Text from another program lands as text: markup in it is shown, never run or published.
QString plainTextAsHtml(const QString &text)
{
    // Escaping comes first: done after the replacements, it would turn the inserted line breaks
    // into visible text. Windows line ends are folded to a single newline so that each gives one
    // break.
    QString html = text.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

} // namespace

DroppingManager::DroppingManager(QObject *parent)
    : QObject(parent)
{
    reset();
}

DroppingManager::~DroppingManager()
{
    discardDraggedData();
}

void DroppingManager::setIndicator(DroppingIndicator *indicator)
{
    mIndicator = indicator;
}

DroppingIndicator *DroppingManager::indicator() const
{
    return mIndicator;
}

void DroppingManager::discardDraggedData()
{
    if (mDraggedData)
        mDraggedData->deleteLater();
    // Set to null by hand because the QPointer clears itself only once the deferred deletion has
    // happened.
    mDraggedData = nullptr;
    for (DataGeneric *candidate : qAsConst(mCandidates))
        candidate->deleteLater();
    mCandidates.clear();
}

bool DroppingManager::canBuildContainer(PageLayoutScene *scene)
{
    // Without a scene there is no sub page rule to apply, so the answer is yes.
    return !scene || !scene->isSubPage() || !scene->hasElementOfClass(QStringLiteral("DataContainer"));
}

DataGeneric *DroppingManager::dataToInsert() const
{
    if (!mDraggedData)
        return nullptr;
    // The unique_ptr owns the clone until its kind is known, so a clone that is neither a row
    // element nor a row is destroyed and null is returned. A returned copy belongs to the caller.
    std::unique_ptr<MObject> copy(mDraggedData->clone());
    if (auto *element = qobject_cast<DataRowElement *>(copy.get())) {
        // The clone would otherwise share its identifiers with the dragged original.
        element->renewAllIdentifiers();
        copy.release();
        return element;
    }
    if (auto *row = qobject_cast<DataRowCommon *>(copy.get())) {
        copy.release();
        return row;
    }
    return nullptr;
}

// Fills the list from the narrowest wrapping to the widest. A dragged bloc gives a row holding a
// copy, then a container holding a row with another copy; a dragged row gives a container holding
// a copy of it; a dragged container gives nothing. With initDefaults, a component copy gets its
// default content here, since it is cloned before the dragged data receives its own.
void DroppingManager::buildCandidates(PageLayoutScene *scene, bool initDefaults)
{
    qDeleteAll(mCandidates);
    mCandidates.clear();
    auto blocCopy = [&]() -> DataBloc * {
        DataGeneric *copy = dataToInsert();
        auto *bloc = qobject_cast<DataBloc *>(copy);
        if (!bloc) {
            delete copy;
            return nullptr;
        }
        if (auto *component = qobject_cast<DataComponent *>(bloc); component && initDefaults)
            component->initDefaultContent();
        // A wrapped bloc is alone in its new row, so it takes all 12 columns of the Bootstrap
        // grid.
        bloc->blocBootstrapProperties()->setAllWeights(12);
        return bloc;
    };
    if (qobject_cast<DataBloc *>(mDraggedData)) {
        if (DataBloc *bloc = blocCopy()) {
            auto *row = new DataRow;
            row->elementList().append(bloc);
            mCandidates << row;
        }
        if (!canBuildContainer(scene))
            return;
        // A second copy is needed because the first one already sits in the row candidate.
        if (DataBloc *bloc = blocCopy()) {
            auto *container = new DataContainer;
            container->addRow()->elementList().append(bloc);
            mCandidates << container;
        }
        return;
    }
    if (qobject_cast<DataRowCommon *>(mDraggedData) && canBuildContainer(scene)) {
        if (auto *row = qobject_cast<DataRowCommon *>(dataToInsert())) {
            auto *container = new DataContainer;
            container->rowList().append(row);
            mCandidates << container;
        }
    }
}

bool DroppingManager::prepareFromElementMime(PageLayoutScene *scene, const QMimeData *mime)
{
    if (!scene || !mime)
        return false;
    const QString payload = QString::fromUtf8(mime->data(MimeDragDropManager::mimeType(scene)));
    if (!payload.isEmpty()) {
        // Only element classes are built: the payload may come from any program.
        std::unique_ptr<MObject> object = MimeDragDropManager::readElementData(payload);
        auto *data = qobject_cast<DataGeneric *>(object.get());
        if (!data)
            return false;
        // Ownership passes on only after the cast has succeeded; an object of another kind is
        // destroyed with the unique_ptr.
        object.release();
        mDraggedData = data;
        buildCandidates(scene, true);
        if (auto *component = qobject_cast<DataComponent *>(data))
            component->initDefaultContent();
        return true;
    }
    if (!mSourceItem)
        return false;
    bool written = false;
    // A move also works on a rebuilt copy of the source, made from its XML, so the item in the
    // scene stays untouched during the drag. Its content already exists, hence no default content
    // for the copies.
    const QString dump = mSourceItem->xmlDump("dump", true, true, &written);
    auto *data = written ? qobject_cast<DataGeneric *>(MObject::newInstanceFromXmlData(dump)) : nullptr;
    if (!data)
        return false;
    mDraggedData = data;
    buildCandidates(scene, false);
    return true;
}

bool DroppingManager::prepareFromForeignMime(PageLayoutScene *scene, const QMimeData *mime)
{
    if (!scene || !mime)
        return false;
    std::unique_ptr<DataComponent> standIn;
    // Images are tested first, so mime data carrying both an image and text becomes an image
    // component.
    if (mimeHasImages(mime)) {
        standIn = std::make_unique<DataCompImage>();
    } else if (mimeHasText(mime)) {
        standIn = std::make_unique<DataCompText>();
        auto *text = qobject_cast<LocalizedDataText *>(standIn->getOrCreateLangData(scene->lang(), true));
        if (text)
            text->setHtml(plainTextAsHtml(mime->text()));
    } else {
        return false;
    }
    bool written = false;
    const QString dump = standIn->toString(QStringLiteral("dump"), true, true, &written);
    auto *data = written ? qobject_cast<DataGeneric *>(MObject::newInstanceFromXmlData(dump)) : nullptr;
    if (!data)
        return false;
    // A foreign drag moves nothing in the scene. A source item left from an earlier press would
    // make isNewInsertion() false and let validateDrop() skip its check.
    mSourceItem = nullptr;
    mDraggedData = data;
    buildCandidates(scene, false);
    return true;
}

DataBlocContainer *DroppingManager::blocContainerData() const
{
    if (auto *data = qobject_cast<DataBlocContainer *>(mDraggedData))
        return data;
    for (DataGeneric *candidate : mCandidates) {
        if (auto *data = qobject_cast<DataBlocContainer *>(candidate))
            return data;
    }
    return nullptr;
}

DataContainer *DroppingManager::containerData() const
{
    if (auto *data = qobject_cast<DataContainer *>(mDraggedData))
        return data;
    for (DataGeneric *candidate : mCandidates) {
        if (auto *data = qobject_cast<DataContainer *>(candidate))
            return data;
    }
    return nullptr;
}

// For a dragged bloc this yields the new row built around it. The pointer stays owned by the
// manager.
DataRowCommon *DroppingManager::rowData() const
{
    if (auto *data = qobject_cast<DataRowCommon *>(mDraggedData))
        return data;
    for (DataGeneric *candidate : mCandidates) {
        if (auto *data = qobject_cast<DataRowCommon *>(candidate))
            return data;
    }
    return nullptr;
}

// Finds the cell under the point and places the bar on one of its sides. On false, insertIndex and
// dropRect keep their earlier values, so callers must go by the result.
bool DroppingManager::computeRowDrop(ItemRow *row, DataGeneric *data, const QPointF &scenePoint)
{
    // A moved element cannot land in a row that lies inside itself.
    if (!row || (mSourceItem && mSourceItem->containsDescendant(row)))
        return false;
    const bool jump = qobject_cast<DataRowJump *>(data) != nullptr;
    const bool blocLike = qobject_cast<DataBloc *>(data) || qobject_cast<DataContainer *>(data);
    if (jump && !DataRowJump::isAllowedOnCurrentScreen())
        return false;
    if (blocLike && row->isFull())
        return false;
    DropPositionInfo info;
    if (!row->locateDropPosition(scenePoint, info))
        return false;
    // An empty line has no bloc to stand beside, so the bar lies flat across the cell at
    // mid-height: with a centre at y 50 it covers 48 to 52.
    if (blocLike && info.lineBlocCount == 0) {
        insertIndex = 0;
        const double centre = info.cellRect.center().y();
        dropRect = info.cellRect;
        dropRect.setTop(centre - 2);
        dropRect.setBottom(centre + 2);
        return true;
    }
    if (jump) {
        // A jump only goes between two blocs of a line.
        if (info.lineBlocCount == 0)
            return false;
        // Left of the first bloc or right of the last one, the jump would have a neighbour on one
        // side only.
        if ((info.positionInLine == 0 && info.after == 0)
            || (info.positionInLine == info.lineBlocCount - 1 && info.after == 1))
            return false;
    }
    // Within its own row, a drop at the source's own index, right of the bloc just before it or
    // left of the one just after it would change nothing, so no bar is offered.
    if (mSourceItem && mSourceItem->parentGeneric() == row) {
        const int own = row->indexOfChild(mSourceItem);
        if (own == info.insertIndex || (info.after == 1 && own == info.nextBlocIndex)
            || (info.after == 0 && own == info.prevBlocIndex))
            return false;
    }
    insertIndex = info.insertIndex;
    dropRect = info.cellRect;
    // The bar is 4 wide, centred on the cell's edge but kept inside the row. With a cell from 100
    // to 200 in a row from 0 to 200, the left side gives 98 to 102, and the right side gives 196
    // to 200 instead of 198 to 202.
    const double x = info.after == 0 ? qMax(info.cellRect.left() - 2, info.rowRect.left())
                                     : qMin(info.cellRect.right() - 2, info.rowRect.right() - 4);
    dropRect.setLeft(x);
    dropRect.setRight(x + 4);
    return true;
}

bool DroppingManager::computeContainerDrop(ItemGeneric *container, const QPointF &scenePoint)
{
    if (!container || (mSourceItem && mSourceItem->containsDescendant(container)))
        return false;
    return computeLinearDrop(container, scenePoint);
}

bool DroppingManager::computePageDrop(ItemGeneric *pageLayout, const QPointF &scenePoint)
{
    return pageLayout && computeLinearDrop(pageLayout, scenePoint);
}

// Walks the children along the item's orientation and splits the item into bands, one per child,
// each cut at the child's middle: the first half inserts before the child, the second half after
// it. As in computeRowDrop(), a false result leaves insertIndex and dropRect as they were.
bool DroppingManager::computeLinearDrop(ItemGeneric *item, const QPointF &scenePoint)
{
    const bool vertical = item->orientation() == Qt::Vertical;
    const QPointF origin = item->mapToScene(QPointF(0, 0));
    const QList<ItemGeneric *> children = item->childrenOnScreen(-1);
    const double start = vertical ? origin.y() : origin.x();
    const double extent = vertical ? item->height() : item->width();
    const double crossStart = vertical ? origin.x() : origin.y();
    const double crossExtent = vertical ? item->width() : item->height();
    const double p = vertical ? scenePoint.y() : scenePoint.x();
    const double gap = item->spacing(vertical ? 2 : 1);
    const double half = gap * 0.5;
    double cur = start + item->margin(vertical ? 0 : 3);

    auto setBar = [&](double along) {
        if (vertical)
            dropRect = QRectF(QPointF(crossStart + half, along - 2), QPointF(crossStart + crossExtent - half, along + 2));
        else
            dropRect = QRectF(QPointF(along - 2, crossStart + half), QPointF(along + 2, crossStart + crossExtent - half));
    };

    if (children.isEmpty()) {
        insertIndex = 0;
        setBar(start + extent * 0.5);
        return true;
    }
    const bool moveInside = mSourceItem && mSourceItem->parentGeneric() == item;
    for (int k = 0; k < children.size(); ++k) {
        ItemGeneric *child = children.at(k);
        const double size = vertical ? child->height() : child->width();
        const double mid = cur + size * 0.5;
        // Neighbouring bands meet in the middle of the gap, and the outer ones reach the item's
        // edges, so margins count too. With start 0, margin 10, gap 20 and two children of 100,
        // the first band runs from 0 to 120 with its middle at 60: a point at 70 gives the place
        // after the first child, with the bar at 120.
        const double lo = k == 0 ? start : cur - half;
        const double hi = k + 1 == children.size() ? start + extent : cur + size + half;
        if (lo <= p && p < mid) {
            // Dropping before itself or right after its predecessor leaves the source where it is.
            // For the first child, value(-1) gives null, which never equals the source.
            if (moveInside && (child == mSourceItem || children.value(k - 1) == mSourceItem))
                return false;
            // The index is asked from the item rather than taken from k, because k counts only the
            // children returned by childrenOnScreen().
            insertIndex = item->indexOfChild(child);
            setBar(lo);
            return true;
        }
        if (mid <= p && p < hi) {
            if (moveInside && (child == mSourceItem || children.value(k + 1) == mSourceItem))
                return false;
            insertIndex = item->indexOfChild(child) + 1;
            setBar(hi);
            return true;
        }
        cur += size + gap;
    }
    return false;
}

void DroppingManager::showIndicator(DataGeneric *data, const QRectF &sceneRect)
{
    active = true;
    QColor color;
    if (data) {
        // A temporary item is built just to learn the frame colour its class uses, and is
        // destroyed at the end of the block.
        const std::unique_ptr<ItemGeneric> item(data->newItem());
        if (item)
            color = item->frameColor();
        if (isAnchor(data))
            color = GuiTheme::colorDropBlue();
    }
    QRectF shown = sceneRect;
    if (mIndicator) {
        mIndicator->setColor(color);
        mIndicator->setRect(sceneRect);
        shown = mIndicator->sceneRect();
    }
    // qFuzzyCompare never holds against 0, hence the offset.
    auto same = [](double a, double b) { return qFuzzyCompare(1.0 + a, 1.0 + b); };
    // The bar already has its colour and place here; the comparison only spares a repeated show().
    // A null last rectangle means the bar was hidden, so the call must go through.
    if (same(shown.x(), mLastShownRect.x()) && same(shown.y(), mLastShownRect.y())
        && same(shown.width(), mLastShownRect.width()) && same(shown.height(), mLastShownRect.height())
        && color == mLastShownColor && !mLastShownRect.isNull())
        return;
    if (mIndicator)
        mIndicator->show();
    mLastShownRect = shown;
    mLastShownColor = color;
}

void DroppingManager::hideBar()
{
    active = false;
    // Forgetting the last rectangle matters: otherwise showing the bar again at the same place
    // would return early and leave it hidden.
    mLastShownRect = QRectF();
    mLastShownColor = QColor();
    if (mIndicator)
        mIndicator->hide();
}

void DroppingManager::hideIndicator()
{
    hideBar();
}

bool DroppingManager::canDrop() const
{
    // An anchor may get a bar, but it is never droppable through this manager.
    if (isAnchor(mDraggedData) || !active)
        return false;
    return mDraggedData && mTarget && insertIndex >= 0;
}

bool DroppingManager::isNewInsertion() const
{
    return canDrop() && !mSourceItem && mDraggedData;
}

// Blocs and jumps go into rows, rows into containers, containers into the page. dataForTarget()
// uses this to pick the wrapping: a bloc over a container lands as its row copy, over the page as
// its container copy.
bool DroppingManager::fitsTarget(DataGeneric *data) const
{
    if (!data || !mTarget)
        return false;
    if (qobject_cast<DataRowJump *>(data) || qobject_cast<DataBloc *>(data))
        return qobject_cast<ItemRow *>(mTarget.data()) != nullptr;
    if (qobject_cast<DataRowCommon *>(data))
        return qobject_cast<ItemContainer *>(mTarget.data()) != nullptr;
    if (qobject_cast<DataContainer *>(data))
        return qobject_cast<ItemPageLayout *>(mTarget.data()) != nullptr;
    return false;
}

DataGeneric *DroppingManager::dataForTarget() const
{
    if (fitsTarget(mDraggedData))
        return mDraggedData;
    for (DataGeneric *candidate : mCandidates) {
        if (fitsTarget(candidate))
            return candidate;
    }
    return nullptr;
}

bool DroppingManager::validateDrop(PageLayoutScene *scene)
{
    // A move adds nothing new to the page, so only insertions are put to the scene.
    if (!scene || !mDraggedData || mSourceItem)
        return true;
    bool written = false;
    const QString dump = mDraggedData->toString(QStringLiteral("dump"), true, true, &written);
    if (!written)
        return false;
    QString error;
    if (scene->canAddXml(dump, &error))
        return true;
    MessageBoxZarn::warning(scene->layoutEditor(), QString(), error, MessageBoxZarn::Ok);
    return false;
}

bool DroppingManager::isMoveWithinSameParent() const
{
    // The parent is tested on its own because a source without parent and a cleared target would
    // both be null and compare equal.
    return mSourceItem && mSourceItem->parentGeneric() && mSourceItem->parentGeneric() == mTarget;
}

bool DroppingManager::insertIntoRow(ItemRow *row, ItemGeneric *item)
{
    auto *element = qobject_cast<ItemRowElement *>(item);
    if (!row || !element)
        return false;
    // An element coming from elsewhere is simply inserted; within the same parent the row is given
    // the source too, so that it can handle the change of place.
    if (!isMoveWithinSameParent()) {
        if (row->insertElement(insertIndex, element))
            return true;
        delete element;
        return false;
    }
    // The moved bloc keeps the weights that came with its data; the scene deletes the source.
    row->moveElement(element, insertIndex, mSourceItem);
    // Children are laid out before the content refresh, and heights are updated after it, since
    // refreshed content may change them; the closing relayout then works with the final heights.
    row->layoutChildren();
    if (auto *component = qobject_cast<ItemComponent *>(element))
        component->refreshComponent();
    else if (qobject_cast<ItemBlocContainer *>(element))
        element->refreshChildsComponents();
    element->updateAllHeights();
    row->relayout();
    return true;
}

void DroppingManager::clear()
{
    reset();
}

void DroppingManager::reset()
{
    // Hiding the bar also lowers active, so canDrop() is false from here on. The constructor calls
    // this too, before an indicator is set, which hideBar() allows for.
    hideBar();
    // Forgotten data would never be deleted: the next drag prepares its own.
    if (mDraggedData)
        mDraggedData->deleteLater();
    mTarget = nullptr;
    mSourceItem = nullptr;
    mDraggedData = nullptr;
    insertIndex = -1;
}
