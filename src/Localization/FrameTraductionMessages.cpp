/*
 * Wraps the message editor in a dialog and ties two buttons to its modified state. The constructor
 * loads the messages and leaves both buttons disabled; the editor's modified signal enables them,
 * and a successful saveMessages(), or the callback that reject() hands to mayClose(), disables
 * them again.
 */
#include "FrameTraductionMessages.h"

#include "zarnkit/MessagesLocalization/LocalizerToolWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FrameTraductionMessages::FrameTraductionMessages(QWidget *parent, LocalizerToolWidget *widget)
    : FrameDialogBaseCommon(parent, tr("Web messages"))
    , mWidget(widget)
{
    initLayoutFrame();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(widget, 100);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    mApplyButton = new QPushButton(LocalizerToolWidget::applyButtonLabel(), content);
    mSaveButton = new QPushButton(LocalizerToolWidget::saveButtonLabel(), content);
    buttons->addWidget(mApplyButton);
    buttons->addWidget(mSaveButton);
    layout->addLayout(buttons);
    setContentWidget(content);

    // Both buttons run the same slot, and the connection drops its bool result.
    connect(mApplyButton, &QPushButton::clicked, this, &FrameTraductionMessages::saveMessages);
    connect(mSaveButton, &QPushButton::clicked, this, &FrameTraductionMessages::saveMessages);
    connect(widget, &LocalizerToolWidget::modified, this, &FrameTraductionMessages::onModified);

    widget->loadBase(QStringList());
    if (widget->dataLocalizer().isModeCustomizationMessages())
        widget->dataLocalizer().loadCustomizedMessagesInLocalFiles();
    // Cleared after the loading calls, so that nothing they flagged counts as a user's edit.
    widget->setModified(false);
    emit widget->loaded();
    // The modified signal is already connected while the messages load, so the buttons are
    // disabled last.
    setButtonsEnabled(false);
}

void FrameTraductionMessages::setButtonsEnabled(bool enabled)
{
    if (mApplyButton)
        mApplyButton->setEnabled(enabled);
    if (mSaveButton)
        mSaveButton->setEnabled(enabled);
}

void FrameTraductionMessages::onModified()
{
    setButtonsEnabled(true);
}

bool FrameTraductionMessages::saveMessages()
{
    // A failed write has been reported by the editor; the buttons stay for another try.
    if (mWidget->isModified() && !mWidget->saveBase())
        return false;
    // Also reached with nothing modified: saveBase() is then skipped and the result is true.
    setButtonsEnabled(false);
    mWidget->setModified(false);
    return true;
}

void FrameTraductionMessages::reject()
{
    // A false answer skips the base reject().
    if (!mWidget->mayClose(this, [this] { return saveMessages(); }, [this] { setButtonsEnabled(false); }))
        return;
    FrameDialogBaseCommon::reject();
}
