/*
 * Shows the chosen local folder and lets the user pick another through a directory dialog. A
 * choice goes directly into the caller's LocalPublicationSettings, which must outlive the widget,
 * and the label is then read back from them.
 */
#include "WidgetLocalPublication.h"

#include "src/WebSynchronization/PublicationSettings/LocalPublicationSettings.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WidgetLocalPublication::WidgetLocalPublication(QWidget *parent, LocalPublicationSettings *settings)
    : QWidget(parent)
    , mSettings(settings)
    , mFolder(new QLabel(this))
{
    mFolder->setObjectName(QStringLiteral("label_folder"));
    auto *choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("bt_choose_folder"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(mFolder, 1);
    layout->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &WidgetLocalPublication::onEditLocalFolder);
    updateLabel();
}

void WidgetLocalPublication::onEditLocalFolder()
{
    QString start = mSettings->folderPath();
    if (start.isEmpty())
        start = ApplicationUtils::pathDocuments();
    // Cancelling the dialog returns an empty string, which setChosenFolder() takes as no choice.
    setChosenFolder(QFileDialog::getExistingDirectory(this, QString(), start, QFileDialog::ShowDirsOnly));
}

void WidgetLocalPublication::setChosenFolder(const QString &folder)
{
    // An empty path keeps the folder already set, so this method cannot be used to clear it.
    if (!folder.isEmpty())
        mSettings->setLocalFolder(folder);
    updateLabel();
}

void WidgetLocalPublication::updateLabel()
{
    const QString folder = mSettings->folderPath();
    mFolder->setText(folder.isEmpty() ? tr("Please choose a local folder to publish") : folder);
}
