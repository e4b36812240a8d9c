/*
 * Lets the user choose which album a link opens. The choice lives in mReference alone: loading a
 * link, clearing the page and both dialogs change its key, and refresh() then derives the button
 * texts and the label from it. Nothing reaches the link until saveToLink() copies the key into a
 * new target. The two dialog paths announce their change with modified() and
 * modifiedHightPriority(), while loading and clearing stay silent.
 */
#include "GalleryWidget.h"

#include "DialogGalleryManager.h"
#include "GalleryEditionDialog.h"
#include "GalleryEditionWidget.h"
#include "GalleryTools.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/commonControlsSL/Link/LabelEntityRef.h"

#include <QToolButton>
#include <QVBoxLayout>

GalleryWidget::GalleryWidget(QWidget *parent)
    : BaseLinkWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mEditButton = new QToolButton(this);
    mEditButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    connect(mEditButton, &QToolButton::clicked, this, &GalleryWidget::onNewGallery);
    layout->addWidget(mEditButton);
    mChangeButton = new QToolButton(this);
    mChangeButton->setText(tr("Change"));
    mChangeButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    connect(mChangeButton, &QToolButton::clicked, this, &GalleryWidget::onSelectGallery);
    layout->addWidget(mChangeButton);
    // The label is given the address of mReference, so the reference stays one object whose key
    // changes in place.
    mLabel = new LabelEntityRef(this, &mReference);
    layout->addWidget(mLabel);
    refresh();
}

// Emits no signal, so filling the page from a link does not count as an edit; callers acting for
// the user emit the signals themselves.
void GalleryWidget::setGalleryKey(const QString &key)
{
    mReference.setKey(key);
    refresh();
}

void GalleryWidget::refresh()
{
    const QString key = mReference.key();
    if (key.isEmpty()) {
        mEditButton->setText(tr("New gallery"));
        mChangeButton->setText(tr("Choose a gallery"));
        mLabel->setText(tr("No element selected !"));
    } else {
        mLabel->setText(GalleryTools::galleryVData(key).displayName());
        mEditButton->setText(tr("Edit gallery"));
        mChangeButton->setText(tr("Change gallery"));
    }
    // Choosing needs something to choose from, so the button shows only when the project has album
    // folders, whether or not an album is linked.
    mChangeButton->setVisible(!CentralizedComponentTools::entityFolders(Project::instance()).isEmpty());
}

void GalleryWidget::loadFromLink(EntityLink *link)
{
    // A null link and a target of another kind both end as null here, and the page then keeps the
    // key it had.
    auto *target = link ? qobject_cast<EntityRefGallery *>(link->target()) : nullptr;
    if (!target)
        return;
    setGalleryKey(target->key());
}

void GalleryWidget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    auto *target = new EntityRefGallery;
    target->setKey(mReference.key());
    target->setLinkToGallery(true);
    target->setSizeThumbs(-1);
    link->setTarget(target);
}

void GalleryWidget::clearEntry()
{
    setGalleryKey(QString());
}

void GalleryWidget::onNewGallery()
{
    // The dialog works on a local copy, so mReference keeps its key until the callback runs. The
    // callback captures that copy by address and is therefore valid only while this function is
    // running.
    EntityRefGallery reference;
    reference.setKey(mReference.key());
    GalleryEditionDialog dialog(this, &reference, GalleryEditionWidget::ManagerContext);
    // The link names the album as soon as it is saved, the dialog still open.
    dialog.execThen([this, &reference] {
        mReference.setKey(reference.key());
        if (PageLayoutEditor *editor = GuiObjectHandler::instance()->layoutEditor())
            editor->scene()->refreshComponentsUsing("EntityRefGallery", reference.key());
        refresh();
        emit modified();
        emit modifiedHightPriority();
    });
}

void GalleryWidget::onSelectGallery()
{
    DialogGalleryManager dialog(this, QString());
    dialog.setCurrentKey(mReference.key());
    dialog.execThen([this, &dialog] {
        // The album it links to already: nothing changes.
        if (dialog.selectedKey() == mReference.key())
            return;
        // The key is set before the signals, so a listener that calls saveToLink() at once gets
        // the new album.
        setGalleryKey(dialog.selectedKey());
        emit modified();
        emit modifiedHightPriority();
    });
}

QToolButton *GalleryWidget::editButton() const
{
    return mEditButton;
}

QToolButton *GalleryWidget::changeButton() const
{
    return mChangeButton;
}

LabelEntityRef *GalleryWidget::label() const
{
    return mLabel;
}
