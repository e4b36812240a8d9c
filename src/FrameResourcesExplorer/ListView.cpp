/*
 * Shows one folder's files as an icon grid or a table, stacked so that one is visible at a time.
 * Both views read the same sorted proxy over one model, but each has its own selection, so a
 * change in one is copied to the other by bringInStep(). The slider and the two display buttons
 * exist only after addDisplayControls(), and the methods that use them test for that.
 */
#include "ListView.h"

#include "IconView.h"
#include "ModelImagePreview.h"
#include "SortProxyPreviewModel.h"
#include "TableView.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ButtonSlrcStyle.h"
#include "src/common/BasicControls/SliderListView.h"
#include "src/common/BasicControls/ToolBarSlrc.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const int RightSide = 2;

ButtonSlrc *displayButton(ToolBarSlrc *toolBar, const QString &icon)
{
    auto *button = new ButtonSlrc(toolBar, QString(), icon);
    // Lets the exclusive button group keep the current display's button checked.
    button->setCheckable(true);
    toolBar->addButton(button, RightSide);
    ButtonSlrcStyle style;
    // The icon takes the state's colour: the current display shows white.
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(30, 30);
    style.iconSize = QSize(21, 21);
    style.setIconPath(icon);
    style.setBackgroundColor(ButtonSlrcStyle::Normal, Qt::transparent);
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::darkGray);
    style.setTextColor(ButtonSlrcStyle::Hover, Qt::lightGray);
    style.setTextColor(ButtonSlrcStyle::Checked, Qt::white);
    button->setStyle(style);
    return button;
}

} // namespace

ListView::ListView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStack = new QStackedLayout;
    layout->addLayout(mStack);

    mModel = new ModelImagePreview(this);
    mProxy = new SortProxyPreviewModel(this);
    mProxy->setSourceModel(mModel);

    mIconView = new IconView(this);
    mIconView->setIconSize(QSize(128, 128));
    mIconView->setModel(mProxy);
    // The order of adding fixes the page numbers: 0 is the icon view, 1 the table. currentView()
    // and the ids of the display buttons rely on it.
    mStack->addWidget(mIconView);
    mTableView = new TableView(this);
    mTableView->setModel(mProxy);
    mStack->addWidget(mTableView);

    // The pane's listeners hear a change before the other view is brought in step.
    connect(mTableView, &TableView::sig_selectionChanged, this, &ListView::sig_selectionChanged);
    connect(mIconView, &IconView::sig_selectionChanged, this, &ListView::sig_selectionChanged);
    connect(mTableView, &TableView::sig_selectionChanged, this, &ListView::onSelectionTableViewChanged);
    connect(mIconView, &IconView::sig_selectionChanged, this, &ListView::onSelectionIconViewChanged);
    connect(mIconView, &IconView::doubleClicked, this, &ListView::doubleClicked);
    connect(mTableView, &TableView::doubleClicked, this, &ListView::doubleClicked);
    connect(mIconView, &IconView::removeElementRequested, this, &ListView::removeElementRequested);
    connect(mTableView, &TableView::removeElementRequested, this, &ListView::removeElementRequested);

    setCurrentPreviewDisplay(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

IconView *ListView::iconView() const
{
    return mIconView;
}

TableView *ListView::tableView() const
{
    return mTableView;
}

ModelImagePreview *ListView::previewModel() const
{
    return mModel;
}

SortProxyPreviewModel *ListView::proxyModel() const
{
    return mProxy;
}

SliderListView *ListView::slider() const
{
    return mSlider;
}

// The icon view gets the folder before the model gets the names, so that no new name is looked up
// in the previous folder. Each folder starts sorted by column 0, whatever order was in use before.
void ListView::setFolderFiles(const QString &folder, const QStringList &names)
{
    mIconView->setFolder(folder);
    mModel->setFolderFiles(folder, names);
    mTableView->resizeColumnsToContents();
    mProxy->sort(0, Qt::AscendingOrder);
}

// Adds the file to the selection; call clearSelection() first to replace it. An unknown name
// changes nothing.
void ListView::select(const QString &file)
{
    const QList<QStandardItem *> found = mModel->findItems(file, Qt::MatchExactly, 0);
    if (found.isEmpty())
        return;
    const QModelIndex index = mProxy->mapFromSource(found.first()->index());
    // Both views are selected here because nothing copies the selection across while the signals
    // are blocked. Otherwise the first select() has already brought the table in step.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(mIconView), static_cast<QAbstractItemView *>(mTableView)}) {
        view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->scrollTo(index);
    }
}

void ListView::setCurrentPreviewDisplay(int display)
{
    // Any value but 1 shows the icon view.
    const int page = display == 1 ? 1 : 0;
    mStack->setCurrentIndex(page);
    if (mButtons && mButtons->button(page))
        mButtons->button(page)->setChecked(true);
    // The slider sets the icon size, which has no effect on the table.
    if (mSlider)
        mSlider->setVisible(page == 0);
}

// Called by the slider and by code. When the slider calls, its value already equals size and is
// left alone. Given 80, the icons become 80 while the slider stops at 100, the low end of its
// range.
void ListView::setPreviewIconSize(int size)
{
    mIconView->setIconSize(QSize(size, size));
    if (mSlider && mSlider->value() != size) {
        // A size below the slider's range (a restored 80) must not come back clamped.
        const QSignalBlocker blocker(mSlider);
        mSlider->setValue(size);
    }
    // Smaller icons mean more cells on screen: a view of 640 x 480 needs 24 at size 128 but (8 +
    // 1) * (6 + 1) = 63 at size 80.
    mIconView->updateCacheSize();
}

void ListView::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    mIconView->setSelectionMode(mode);
    mTableView->setSelectionMode(mode);
}

// While blocked, neither the listeners nor bringInStep() hear of a change, so the caller must
// change both views, as select() and clearSelection() do.
void ListView::blockSelectionSignals(bool blocked)
{
    mIconView->setSelectionSignalsBlocked(blocked);
    mTableView->setSelectionSignalsBlocked(blocked);
}

void ListView::clearSelection()
{
    mIconView->selectionModel()->clearSelection();
    mTableView->selectionModel()->clearSelection();
}

QAbstractItemView *ListView::currentView() const
{
    return mStack->currentIndex() == 1 ? static_cast<QAbstractItemView *>(mTableView)
                                       : static_cast<QAbstractItemView *>(mIconView);
}

// Its indexes belong to proxyModel(); map them to the source before using them with
// previewModel().
QItemSelectionModel *ListView::currentSelectionModel() const
{
    QAbstractItemView *view = currentView();
    return view ? view->selectionModel() : nullptr;
}

int ListView::currentPreviewDisplay() const
{
    return mStack->currentIndex();
}

int ListView::previewIconSize() const
{
    return mIconView->iconSize().width();
}

void ListView::addDisplayControls(ToolBarSlrc *toolBar)
{
    mButtons = new QButtonGroup(toolBar);
    mButtons->setExclusive(true);
    mSlider = new SliderListView(toolBar);
    mSlider->setRange(100, 256);
    // Set before the connection below, so a size of 80, shown as 100, does not come back and
    // enlarge the icons.
    mSlider->setValue(previewIconSize());
    mSlider->setMaximumWidth(150);
    connect(mSlider, &QSlider::valueChanged, this, &ListView::setPreviewIconSize);
    auto *sliderLayout = new QVBoxLayout;
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    sliderLayout->addWidget(mSlider);
    toolBar->addLayout(sliderLayout, RightSide);
    toolBar->addSpacing(10, RightSide);
    // The ids 0 and 1 are the stack's page numbers, which idClicked passes straight to
    // setCurrentPreviewDisplay().
    mButtons->addButton(displayButton(toolBar, QStringLiteral(":/toolbar_icons/list_icon.png")), 0);
    mButtons->addButton(displayButton(toolBar, QStringLiteral(":/toolbar_icons/list_detail.png")), 1);
    connect(mButtons, &QButtonGroup::idClicked, this, &ListView::setCurrentPreviewDisplay);
    // Checks the first button and returns to the icon view, so a stored display has to be set
    // after this call.
    setCurrentPreviewDisplay(0);
}

void ListView::onSelectionIconViewChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    bringInStep(mIconView, mTableView, false);
}

void ListView::onSelectionTableViewChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    bringInStep(mTableView, mIconView, true);
}

// Makes the target's selection a copy of the source's. Files are matched by their text in column 0
// of the model, then mapped through the proxy.
void ListView::bringInStep(QAbstractItemView *source, QAbstractItemView *target, bool fromTable)
{
    auto block = [this, target](bool blocked) {
        if (target == mTableView)
            mTableView->setSelectionSignalsBlocked(blocked);
        else
            mIconView->setSelectionSignalsBlocked(blocked);
    };
    // Without the block, each change to the target would call this method the other way round and
    // clear the source's selection while it is being copied.
    block(true);
    target->selectionModel()->clearSelection();
    // The table gives one index per selected row; the icon view's list is taken whole, and a text
    // not found in column 0 is passed over.
    const QModelIndexList indexes = fromTable ? source->selectionModel()->selectedRows(0)
                                              : source->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        const QList<QStandardItem *> found = mModel->findItems(index.data().toString(), Qt::MatchExactly, 0);
        if (found.isEmpty())
            continue;
        // Selects whole rows, so that the table marks every column and selectedRows() finds the
        // file.
        target->selectionModel()->select(mProxy->mapFromSource(found.first()->index()),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    block(false);
    // Sent when both views have been brought in step, whereas sig_selectionChanged goes out before
    // the other view has followed.
    emit selectionChanged();
}
