/*
 * Offers add, rename and remove buttons for message keys and applies each change to all predefined
 * files of the DataLocalizer, so that the languages keep the same keys. The key acted on is the
 * last one passed to onSelectionChanged, which may no longer be visible in the table. After a
 * change messagesModified is emitted once, when the last file has been updated. The widget uses
 * the DataLocalizer without owning it, so the data must outlive it.
 */
#include "DevWidget.h"

#include "EditTranslationDialog.h"
#include "ListWidgetTranslations.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"
#include "zarnkit/MoveableIconView/ViewButtonBox.h"

#include <QGroupBox>
#include <QHBoxLayout>

DevWidget::DevWidget(QWidget *parent, DataLocalizer *data)
    : QWidget(parent)
    , mData(data)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    DrawUtils::setWidgetColorBackground(this, QColor(Qt::green));
    auto *group = new QGroupBox(QStringLiteral("Translations"), this);
    layout->addWidget(group);
    auto *groupLayout = new QHBoxLayout(group);
    mButtons = new ViewButtonBox(group);
    mButtons->setOrientation(Qt::Horizontal);
    mButtons->addCommonViewButtons();
    groupLayout->addWidget(mButtons);
    connect(mButtons, &ViewButtonBox::requestAddElement, this, &DevWidget::addMessage);
    connect(mButtons, &ViewButtonBox::requestRemoveSelection, this, &DevWidget::removeMessage);
    connect(mButtons, &ViewButtonBox::requestEditSelection, this, &DevWidget::editMessage);
}

void DevWidget::onSelectionChanged(const QString &key)
{
    // An empty key means no selection, and makes renaming and removing do nothing.
    mSelectedKey = key;
}

void DevWidget::addMessage()
{
    EditTranslationDialog dialog(this, QString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog has ended but is still alive on the stack, so the entered key can be read from
    // it.
    const QString key = dialog.keyMessage();
    for (MessagesLocalizerFile *file : mData->allPredefineLocalizerd())
        file->addItem(key);
    emit messagesModified();
}

void DevWidget::editMessage()
{
    if (mSelectedKey.isEmpty())
        return;
    EditTranslationDialog dialog(this, mSelectedKey);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString key = dialog.keyMessage();
    const QList<MessagesLocalizerFile *> files = mData->allPredefineLocalizerd();
    // The new key is looked for in all files before the first one is changed. If only one language
    // holds it, the rename is still refused everywhere, so no file is left half renamed against
    // the others.
    for (const MessagesLocalizerFile *file : files) {
        if (file->item(key)) {
            MessageBoxZarn::warning(this, QString(), tr("Key '%1' already exists !").arg(key), MessageBoxZarn::Ok);
            return;
        }
    }
    for (MessagesLocalizerFile *file : files)
        file->modifyKey(mSelectedKey, key);
    emit messagesModified();
}

void DevWidget::removeMessage()
{
    if (mSelectedKey.isEmpty())
        return;
    // A search refill can hide the selected row while the key stays remembered here: a key
    // the user no longer sees is only removed once confirmed.
    const bool shown = mTable && mTable->currentSelectedKey() == mSelectedKey;
    if (!shown) {
        const auto answer = MessageBoxZarn::question(
            this, QString(), tr("Remove the key '%1' which is not shown in the list ?").arg(mSelectedKey));
        // Any answer but Yes, closing the box included, keeps the key.
        if (answer != MessageBoxZarn::Yes)
            return;
    }
    for (MessagesLocalizerFile *file : mData->allPredefineLocalizerd())
        file->removeItem(mSelectedKey);
    emit messagesModified();
}
