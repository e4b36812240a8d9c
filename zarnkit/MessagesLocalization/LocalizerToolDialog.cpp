#include "LocalizerToolDialog.h"

#include "LocalizerToolWidget.h"
#include "Log.h"
#include "MessagesLocalizerFile.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSet>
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
    mSaved = true;
    mWidget->saveBase();
    if (mMode == DataLocalizer::CustomizationMessages) {
        DataLocalizer &data = mWidget->dataLocalizer();
        const QStringList predefined = data.predefinedLangs();
        const QStringList customized = data.customLangs();
        QSet<QString> extra(customized.cbegin(), customized.cend());
        for (const QString &lang : predefined)
            extra.remove(lang);
        SLLOG(LogInfo) << QStringLiteral("LocalizerToolWidget::save() ") << predefined << QStringLiteral("  ")
                       << customized;
        const LocalizerToolInput &input = data.input();
        for (MessagesLocalizerFile *file : data.allCustomizedLocalizerd()) {
            const QString path = input.pathCustomizedTranslations()
                + LocalizerToolWidget::formatLangFilename(input.messagePattern(), file->lang());
            bool isExtra = false;
            for (const QString &lang : extra)
                isExtra = isExtra || lang.compare(file->lang(), Qt::CaseInsensitive) == 0;
            if (isExtra || file->keyCount() > 0) {
                QString err;
                if (!file->save(path, &err))
                    SLLOG(LogFailure) << QStringLiteral("cant save ") << path << err;
            } else {
                LocalizerToolWidget::removeLangFile(path);
            }
        }
    }
    mWidget->setModified(false);
    return true;
}

void LocalizerToolDialog::accept()
{
    if (mWidget->isModified())
        saveMessages();
    Dialog::accept();
}

void LocalizerToolDialog::reject()
{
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
    if (which == QDialogButtonBox::Apply)
        saveMessages();
    else if (which == QDialogButtonBox::Reset)
        loadMessages();
    setModifiedState(false);
}
