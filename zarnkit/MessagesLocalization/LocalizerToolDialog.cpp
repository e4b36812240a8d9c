#include "LocalizerToolDialog.h"

#include "LocalizerToolWidget.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

LocalizerToolDialog::LocalizerToolDialog(QWidget *parent, LocalizerToolWidget *widget,
                                         DataLocalizer::ModeLocalizer mode, const LocalizerToolInput &)
    : Dialog(parent)
    , mWidget(widget)
    , mMode(mode)
{
    setWindowTitle(tr("Title messages localization Tool"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(widget);
    resize(1200, 800);
    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close, this);
    connectDialogBox_OkCancel(mButtonBox);
    layout->addWidget(mButtonBox);
    mButtonBox->addButton(QDialogButtonBox::Apply);
    mButtonBox->addButton(QDialogButtonBox::Reset);
    connect(mButtonBox, &QDialogButtonBox::clicked, this, &LocalizerToolDialog::onButtonBoxClick);
    connect(widget, &LocalizerToolWidget::modified, this, &LocalizerToolDialog::onModified);
    setModifiedState(false);
    loadMessages();
    mSaved = false;
}

void LocalizerToolDialog::setModifiedState(bool modified)
{
    for (const auto which : {QDialogButtonBox::Apply, QDialogButtonBox::Save, QDialogButtonBox::Reset}) {
        if (QPushButton *button = mButtonBox->button(which))
            button->setEnabled(modified);
    }
}

void LocalizerToolDialog::loadMessages()
{
    mWidget->loadBase(QStringList());
    if (mMode == DataLocalizer::CustomizationMessages)
        mWidget->dataLocalizer().loadCustomizedMessagesInLocalFiles();
    mWidget->setModified(false);
    emit mWidget->loaded();
}

bool LocalizerToolDialog::saveMessages()
{
    if (mWriteCheck && !mWriteCheck()) {
        setModifiedState(true);
        return false;
    }
    mSaved = true;
    const bool ok = mWidget->saveBase();
    // A failed write keeps the edits pending, so that Apply or Save can be tried again.
    if (ok)
        mWidget->setModified(false);
    setModifiedState(!ok);
    return ok;
}

void LocalizerToolDialog::accept()
{
    if (mWidget->isModified() && !saveMessages())
        return;
    Dialog::accept();
}

void LocalizerToolDialog::reject()
{
    // A termination has asked already: its No leaves the edits unsaved.
    if (!isEndingForTermination()
        && !mWidget->mayClose(this, [this] { return saveMessages(); }, [this] { setModifiedState(false); }))
        return;
    if (mSaved)
        Dialog::accept();
    else
        Dialog::reject();
}

void LocalizerToolDialog::onModified()
{
    setModifiedState(true);
}

void LocalizerToolDialog::onButtonBoxClick(QAbstractButton *button)
{
    const QDialogButtonBox::StandardButton which = mButtonBox->standardButton(button);
    if (which == QDialogButtonBox::Apply) {
        // A failure is said by the save itself, and the edits stay pending for another try.
        (void)saveMessages();
        return;
    }
    // Save and Close set the buttons themselves: Close may leave the edits pending.
    if (which == QDialogButtonBox::Reset) {
        loadMessages();
        setModifiedState(false);
    }
}
