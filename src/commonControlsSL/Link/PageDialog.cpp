/*
 * Shows the page tree in a dialog and keeps the key of the last page selected in it. Folders can
 * be selected but not chosen. The OK button and a double click both end in accept(), the one place
 * where the choice is checked, so a new way to confirm should go through it too.
 */
#include "PageDialog.h"

#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

PageDialog::PageDialog(QWidget *parent, int treeMode, const QString &forbiddenKey)
    : Dialog(parent)
    , mForbiddenKey(forbiddenKey)
{
    // Named by what it chooses: its questions and its title bar say so.
    setWindowTitle(tr("Choose a page"));
    enableAutoSaveGeometry(QString());
    setMinimumSize(500, 500);
    auto *layout = new QVBoxLayout(this);
    mPanel = new PagePanel(this, nullptr, treeMode, true);
    if (mPanel->layout())
        mPanel->layout()->setContentsMargins(0, 0, 0, 0);
    mPanel->setReadOnly(true);
    // Found by object name: if the panel renames its toolbar, the toolbar simply stays visible
    // here.
    if (QWidget *toolBar = mPanel->findChild<QWidget *>(QStringLiteral("page_panel_toolbar")))
        toolBar->hide();
    mPanel->reloadVirtualTreeView();
    layout->addWidget(mPanel);
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
    layout->addWidget(mButtons);
    // Connected after the tree is loaded, so selection signals sent during loading do not reach
    // this dialog.
    connect(mPanel, &PagePanel::selectionChanged, this, &PageDialog::onSelectionChanged);
    connect(mPanel, &PagePanel::doubleClicked, this, &PageDialog::onDoubleClicked);
    connect(mButtons, &QDialogButtonBox::accepted, this, &PageDialog::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &PageDialog::reject);
}

void PageDialog::setCurrentKey(const QString &key)
{
    if (mPanel && mPanel->treeView())
        mPanel->treeView()->setCurrentItem(key);
    mOpenedKey = key;
}

bool PageDialog::holdsWork() const
{
    // Opened on page A, selecting B makes the keys differ and leaves the answer to the base class;
    // going back to A makes it false.
    return Dialog::holdsWork() && mSelectedKey != mOpenedKey;
}

void PageDialog::onSelectionChanged(VirtualStandardItem *item)
{
    const bool page = item && !item->isFolder();
    // Selecting a folder disables OK but leaves the last page's key in place.
    if (page)
        mSelectedKey = item->filePath();
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(page);
}

void PageDialog::onDoubleClicked(VirtualStandardItem *item)
{
    if (!item || item->isFolder())
        return;
    // Stores the key itself, so the double click does not depend on selectionChanged() having come
    // first.
    mSelectedKey = item->filePath();
    accept();
}

void PageDialog::accept()
{
    if (mSelectedKey.isEmpty())
        return;
    // An empty forbidden key, as PageWidget passes, never matches, because an empty selection has
    // already returned above.
    if (mSelectedKey == mForbiddenKey) {
        MessageBoxZarn::information(this, QString(), tr("You cant use this sub page !"), QMessageBox::Ok);
        return;
    }
    Dialog::accept();
}
