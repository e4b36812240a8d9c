/*
 * Puts an explorer widget between a tool bar and the OK and Cancel buttons and turns its selection
 * into the dialog's result. Selection changes switch OK on or off, while OK and a double click on
 * a file both end in accept(), which checks the selection again. accept() and reject() ask the
 * explorer about a running import before they close anything.
 */
#include "ResourcesDialogExplorer.h"

#include "ListView.h"
#include "PanelTreeView.h"
#include "ResourcesTreeView.h"
#include "UserSettingsFrameResourcesExplorer.h"
#include "WidgetResourcesExplorer.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

ResourcesDialogExplorer::ResourcesDialogExplorer(QWidget *parent, int kind, const QString &startKey)
    : Dialog(parent)
    , mStartKey(startKey)
{
    enableAutoSaveGeometry(new UserSettingsFrameResourcesExplorer, QString());
    setWindowTitle(kind == ResourcesTreeView::Files ? tr("Select an file") : tr("Select an image"));

    auto *layout = new QVBoxLayout(this);
    auto *toolBar = new ToolBarSlrc(this);
    layout->addWidget(toolBar);
    mExplorer = new WidgetResourcesExplorer(this, kind);
    layout->addWidget(mExplorer, 1);
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(mButtons);

    mExplorer->setReadOnly(false);
    connect(mExplorer, &WidgetResourcesExplorer::selectionChanged, this, &ResourcesDialogExplorer::onSelectionChanged);
    // Signal and slot are both overloaded, so QOverload has to name the signature. The form
    // without an item accepts at once, the one with an item filters out folders first.
    connect(mExplorer, QOverload<>::of(&WidgetResourcesExplorer::doubleClicked), this,
            QOverload<>::of(&ResourcesDialogExplorer::onDoubleClicked));
    connect(mExplorer, QOverload<VirtualStandardItem *>::of(&WidgetResourcesExplorer::doubleClicked), this,
            QOverload<VirtualStandardItem *>::of(&ResourcesDialogExplorer::onDoubleClicked));
    connect(mButtons, &QDialogButtonBox::accepted, this, &ResourcesDialogExplorer::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &ResourcesDialogExplorer::reject);
    // Nothing is selected yet; onSelectionChanged() enables the button later.
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(false);

    mExplorer->setEditable(false);
    mExplorer->panel()->fillToolBar(toolBar, false);
    mExplorer->preview()->addDisplayControls(toolBar);
    // Runs from the event loop, so only after this constructor has returned. With the dialog as
    // context object the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, &ResourcesDialogExplorer::ensureVisibleCurrentItem);
    setMinimumSize(500, 400);
}

WidgetResourcesExplorer *ResourcesDialogExplorer::explorer() const
{
    return mExplorer;
}

QDialogButtonBox *ResourcesDialogExplorer::buttonBox() const
{
    return mButtons;
}

QStringList ResourcesDialogExplorer::selectedFiles() const
{
    return mExplorer->selectedFiles();
}

QString ResourcesDialogExplorer::selectedFile() const
{
    // value(0) gives an empty string when nothing is selected, where at(0) would be out of range.
    return selectedFiles().value(0);
}

void ResourcesDialogExplorer::accept()
{
    // The disabled OK button does not cover this case, as a double click calls accept() directly.
    if (selectedFiles().isEmpty())
        return;
    if (!mExplorer->confirmStopImport())
        return;
    Dialog::accept();
}

void ResourcesDialogExplorer::reject()
{
    if (!mExplorer->confirmStopImport())
        return;
    Dialog::reject();
}

bool ResourcesDialogExplorer::closeForTermination()
{
    // Has to come before reject(), whose confirmStopImport() would otherwise find the import
    // running and ask.
    mExplorer->panel()->stopImport();
    return endsBy([this] { reject(); });
}

void ResourcesDialogExplorer::ensureVisibleCurrentItem()
{
    mExplorer->setCurrentItem(mStartKey);
}

void ResourcesDialogExplorer::onSelectionChanged()
{
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(!selectedFiles().isEmpty());
}

void ResourcesDialogExplorer::onDoubleClicked()
{
    accept();
}

void ResourcesDialogExplorer::onDoubleClicked(VirtualStandardItem *item)
{
    // A double click on a folder opens it in the tree; it chooses nothing.
    if (!item || VirtualStandardItem::isFolder(item))
        return;
    accept();
}
