/*
 * Lets the user pick one resource file as a link's target and say whether it opens in a new
 * window. The chosen key lives in mFile, a private reference that the label also reads, so a new
 * key shows once refreshDisplay() has run. loadFromLink() copies values in and saveToLink() writes
 * them to a new target object, so the link and this editor do not share one.
 */
#include "FileWidget.h"

#include "LabelEntityRef.h"
#include "LinkWidget.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/ResourcesTreeView.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

using BasicControls::CheckBox;

FileWidget::FileWidget(QWidget *parent)
    : BaseLinkWidget(parent)
    , mFile(new EntityRefFile(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mButton = new Button(this);
    mButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(mButton);
    mLabel = new LabelEntityRef(this, mFile);
    layout->addWidget(mLabel);
    mOptions = new QWidget(this);
    auto *options = new QVBoxLayout(mOptions);
    options->setContentsMargins(0, 0, 0, 0);
    mNewWindow = new CheckBox(newWindowText(), mOptions);
    options->addWidget(mNewWindow);
    layout->addWidget(mOptions);

    connect(mButton, &QPushButton::clicked, this, &FileWidget::onSelectFile);
    connect(mNewWindow, &CheckBox::modified, this, &BaseLinkWidget::modified);
    // Connected after modified(), so it is sent second. LinkWidget writes the link on modified(),
    // so the link is already up to date when this signal arrives; onSelectFile() emits in the same
    // order.
    connect(mNewWindow, &CheckBox::modified, this, &BaseLinkWidget::modifiedHightPriority);
    // Comes last because it uses the button, the label and the options box.
    refreshDisplay();
}

QString FileWidget::fileKey() const
{
    return mFile->key();
}

// Has to follow each change of mFile's key. With an empty key the button offers to choose a file
// and the options are hidden; with a key it offers to change the file and the options appear.
void FileWidget::refreshDisplay()
{
    const bool empty = mFile->key().isEmpty();
    mButton->setText(empty ? LinkWidget::tr("Choose a file") + QStringLiteral("...") : LinkWidget::tr("Change file"));
    mLabel->refresh();
    mOptions->setVisible(!empty);
}

void FileWidget::onSelectFile()
{
    ResourcesDialogExplorer picker(this, ResourcesTreeView::Files, mFile->key());
    // The callback holds picker by reference, so it must run while this local dialog still exists.
    picker.execThen([this, &picker] {
        // The file it links to already: nothing changes.
        if (picker.selectedFile() == mFile->key())
            return;
        mFile->setKey(picker.selectedFile());
        refreshDisplay();
        emit modified();
        emit modifiedHightPriority();
    });
}

void FileWidget::loadFromLink(EntityLink *link)
{
    // A null link or a target of another type gives null here, and the file and check box keep
    // their present values.
    auto *target = link ? qobject_cast<EntityRefFile *>(link->target()) : nullptr;
    if (!target)
        return;
    mFile->setKey(target->key());
    mNewWindow->setChecked(target->openInNewWindow(), true);
    refreshDisplay();
}

void FileWidget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    auto *target = new EntityRefFile;
    target->setKey(mFile->key());
    target->setOpenInNewWindow(mNewWindow->isChecked());
    link->setTarget(target);
}

void FileWidget::clearEntry()
{
    mFile->setKey(QString());
    refreshDisplay();
    // Blocks the check box until the method ends, so that unticking it does not go out as a user's
    // change.
    const QSignalBlocker blocker(mNewWindow);
    mNewWindow->setChecked(false, true);
}
