/*
 * Puts a GalleryManagerWidget into a full frame and offers its album actions as tool bar buttons.
 * The buttons are connected straight to the manager's slots, so the frame keeps no album data of
 * its own. A selection change in the manager reaches onSelectionChange(), which emits
 * hasSelection, and that signal switches Rename and Remove on or off. Closing passes through
 * reject(), which saves first and asks before it drops edits.
 */
#include "FrameGalleryManager.h"

#include "GalleryEditionWidget.h"
#include "GalleryManagerWidget.h"
#include "GalleryTools.h"
#include "UserSettingsFrameGallerManager.h"
#include "src/Shell/Frames/ToolBarFrame.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QBoxLayout>

namespace {
const int ManagerMargin = 12;
}

FrameGalleryManager::FrameGalleryManager(QWidget *parent, const QString &title, const QString &albumKey)
    : FrameDialogBaseSL(parent, title)
{
    geometryManager().enableAutoSaveGeometry(this, new UserSettingsFrameGallerManager, QString());
    mManager = new GalleryManagerWidget(this, true, albumKey);
    mManager->setShowUseExisting(false);
    mManager->setReadOnly(false);
    initLayoutFrame();
    // The cast gives null when there is no layout or it is not a box layout, and the manager is
    // then not placed here. initLayoutFrame() therefore has to come first.
    if (auto *frameLayout = qobject_cast<QBoxLayout *>(layout())) {
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->setSpacing(0);
        // The frame's own margins are zero and the 12 pixels sit on this inner layout, so they
        // surround the manager alone and not everything the frame lays out.
        auto *holder = new QVBoxLayout;
        holder->setContentsMargins(ManagerMargin, ManagerMargin, ManagerMargin, ManagerMargin);
        holder->addWidget(mManager);
        frameLayout->addLayout(holder, 1);
    }
    initToolBar(true);
    connect(mManager, &GalleryManagerWidget::selectionChanged, this, &FrameGalleryManager::onSelectionChange);

    ToolBarFrame *bar = toolBar();
    // The language text is dropped by the connection: the slot takes no argument and hands the
    // selected photo to the property panel again.
    connect(bar, QOverload<const QString &>::of(&ToolBarFrame::langChanged), mManager->editor(),
            &GalleryEditionWidget::onSelectionChanged);
    auto *add = new ButtonSlrc(this, GalleryTools::text(2), QStringLiteral(":/GalleryEdition/add_new_gallery.png"));
    connect(add, &ButtonSlrc::clicked, mManager.data(), &GalleryManagerWidget::addNewGallery);
    auto *folder = new ButtonSlrc(this, tr("Add folder"), QStringLiteral(":/toolbar_icons/add_folder.png"));
    connect(folder, &ButtonSlrc::clicked, mManager.data(), &GalleryManagerWidget::addFolder);
    mRenameButton = new ButtonSlrc(this, tr("Rename"), QStringLiteral(":/toolbar_icons/rename.png"));
    connect(mRenameButton, &ButtonSlrc::clicked, mManager.data(), &GalleryManagerWidget::renameCurrentGallery);
    mRemoveButton = new ButtonSlrc(this, tr("Remove"), QStringLiteral(":/toolbar_icons/delete.png"));
    connect(mRemoveButton, &ButtonSlrc::clicked, mManager.data(), &GalleryManagerWidget::removeCurrentGallery);
    auto *clean = new ButtonSlrc(this, tr("Clean"), QStringLiteral(":/toolbar_icons/clean.png"));
    connect(clean, &ButtonSlrc::clicked, mManager.data(), &GalleryManagerWidget::removeObsoleteGalleries);
    // data() is needed because the braces must hold a single type: plain pointers next to
    // QPointers would not make a list.
    for (ButtonSlrc *button : {add, folder, mRenameButton.data(), mRemoveButton.data(), clean})
        bar->addButton(button);
    // Both act on the current album, so they stay off until hasSelection reports one.
    mRenameButton->setEnabled(false);
    mRemoveButton->setEnabled(false);
    connect(this, &FrameGalleryManager::hasSelection, mRenameButton.data(), &ButtonSlrc::setEnabled);
    connect(this, &FrameGalleryManager::hasSelection, mRemoveButton.data(), &ButtonSlrc::setEnabled);
}

void FrameGalleryManager::onSelectionChange()
{
    // An empty key means that no album is current.
    emit hasSelection(!mManager->currentKey().isEmpty());
}

void FrameGalleryManager::reject()
{
    QString failure;
    // The reason for a failed save comes back as text, so that it can stand in the same box as the
    // question about leaving.
    if (!mManager->saveIfModified(&failure)) {
        // A save the disk keeps refusing must not hold the frame, nor the program, open: the
        // album's edits may be dropped, as the page editor's question offers.
        MessageBoxZarn box(QMessageBox::Warning, QString(),
                           failure + QStringLiteral("\n\n") + tr("Do you want to leave without saving modifications?"),
                           QMessageBox::Yes | QMessageBox::No, this);
        // A path is no markup.
        box.setTextFormat(Qt::PlainText);
        // With No as the default, pressing Enter by reflex keeps the frame open and the edits with
        // it.
        box.setDefaultButton(QMessageBox::No);
        if (box.ask() != QMessageBox::Yes)
            return;
        // Has to run before the frame closes: it removes the photo files added since the last save
        // and puts the album key back.
        mManager->editor()->cancel();
    }
    FrameDialogBaseSL::reject();
}

GalleryManagerWidget *FrameGalleryManager::manager() const
{
    return mManager;
}

ButtonSlrc *FrameGalleryManager::renameButton() const
{
    return mRenameButton;
}

ButtonSlrc *FrameGalleryManager::removeButton() const
{
    return mRemoveButton;
}
