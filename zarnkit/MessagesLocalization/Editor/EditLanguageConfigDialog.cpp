/*
 * Shows the predefined languages and, in customisation mode, lets the user edit the list of custom
 * ones. Edits go to mWorkingLangs, a copy made when the dialog is built; the list widget is
 * refilled from it after each change. Only accept() puts the copy into the settings and saves
 * them, so cancelling leaves them untouched. Outside customisation mode there is no custom list,
 * and the methods that need it return early or skip that part.
 */
#include "EditLanguageConfigDialog.h"

#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MoveableIconView/ViewButtonBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Giving the list to the constructor appends the item and makes the list its owner.
QListWidgetItem *langItem(const QString &code, const QString &text, QListWidget *list)
{
    auto *item = new QListWidgetItem(text, list);
    const QString flag = LangChooserDialog::pixmapFlagFromLang(code);
    if (!flag.isEmpty())
        item->setIcon(QIcon(flag));
    // The visible text is a label, so the code is stored apart; removeCustomLang reads it back
    // from this role.
    item->setData(Qt::UserRole, code);
    return item;
}

QListWidget *smallList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setMaximumHeight(100);
    list->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return list;
}

} // namespace

EditLanguageConfigDialog::EditLanguageConfigDialog(QWidget *parent, DataLocalizer *data)
    : Dialog(parent)
    , mData(data)
{
    setWindowTitle(tr("Customized langs"));
    auto *layout = new QVBoxLayout(this);
    auto *predefinedLabel = new QLabel(tr("Predefined langs"), this);
    predefinedLabel->setWordWrap(true);
    layout->addWidget(predefinedLabel);
    mPredefinedList = smallList(this);
    mPredefinedList->setAttribute(Qt::WA_MacShowFocusRect, false);
    layout->addWidget(mPredefinedList);

    // mCustomList is created only here. The tests for it in the other methods stand for this mode.
    if (data->isModeCustomizationMessages()) {
        auto *customLabel = new QLabel(tr("Custom langs"), this);
        customLabel->setWordWrap(true);
        layout->addWidget(customLabel);
        auto *row = new QHBoxLayout;
        mCustomList = smallList(this);
        row->addWidget(mCustomList, 0, Qt::AlignTop);
        auto *buttons = new ViewButtonBox(this);
        buttons->addButton(ViewButtonBox::AddElement);
        buttons->addButton(ViewButtonBox::RemoveSelection);
        buttons->connectWidgetSelection(mCustomList);
        connect(buttons, &ViewButtonBox::requestAddElement, this, &EditLanguageConfigDialog::addCustomLang);
        connect(buttons, &ViewButtonBox::requestRemoveSelection, this, &EditLanguageConfigDialog::removeCustomLang);
        row->addWidget(buttons);
        row->addStretch();
        layout->addLayout(row);
        mCustomList->setFocus();
    }
    addDialogBox_OkCancel(layout);
    rebuild();
    // Comes after rebuild(), so the size hint is taken with the lists filled; the dialog cannot be
    // stretched beyond it.
    setMaximumSize(sizeHint());
}

void EditLanguageConfigDialog::rebuild()
{
    mPredefinedCodes.clear();
    mWorkingLangs.clear();
    mPredefinedList->clear();
    for (const QString &code : mData->input().listCodeLangs()) {
        const QString text = LocalizationHelpers::labelLanguage(code, false) + QStringLiteral(" (") + code
            + QLatin1Char(')');
        // Enabled but without the selectable flag: predefined languages are shown for information
        // only.
        langItem(code, text, mPredefinedList)->setFlags(Qt::ItemIsEnabled);
        mPredefinedCodes << code;
    }
    if (!mCustomList)
        return;
    // Joins the languages named in the settings with those that have customised messages, each
    // once and in order of first appearance: it, es and es, pt give it, es, pt.
    for (const QString &lang : mData->settings().mCustomLangs + mData->customizedLangs()) {
        if (!mWorkingLangs.contains(lang))
            mWorkingLangs << lang;
    }
    rebuildCustomsItems();
}

// Filters for display only. With predefined en, fr and working fr, it, the list shows it alone,
// yet fr stays in mWorkingLangs and is saved by accept().
void EditLanguageConfigDialog::rebuildCustomsItems()
{
    if (!mCustomList)
        return;
    mCustomList->clear();
    const QSet<QString> predefined(mPredefinedCodes.cbegin(), mPredefinedCodes.cend());
    for (const QString &lang : mWorkingLangs) {
        if (!predefined.contains(lang))
            langItem(lang, LocalizationHelpers::labelLanguage(lang, false), mCustomList);
    }
}

void EditLanguageConfigDialog::addCustomLang()
{
    if (!mCustomList)
        return;
    LangChooserDialog chooser(this, mPredefinedCodes + mWorkingLangs);
    chooser.execThen([this, &chooser] {
        const QString code = chooser.selectedCode();
        // An empty code means nothing was chosen. Predefined codes are compared without regard to
        // case, so pt_br is refused when pt_BR is predefined; working codes are compared exactly.
        if (code.isEmpty() || mPredefinedCodes.contains(code, Qt::CaseInsensitive) || mWorkingLangs.contains(code))
            return;
        mWorkingLangs << code;
        rebuildCustomsItems();
    });
}

// Only the working list changes: the language's messages and its file are not touched here.
void EditLanguageConfigDialog::removeCustomLang()
{
    if (!mCustomList || !mCustomList->currentItem())
        return;
    mWorkingLangs.removeAll(mCustomList->currentItem()->data(Qt::UserRole).toString());
    rebuildCustomsItems();
}

void EditLanguageConfigDialog::accept()
{
    if (mCustomList) {
        // Refused, the list on disk and in memory stays the old one, and the dialog keeps the
        // edited one for another OK.
        const QStringList kept = mData->settings().mCustomLangs;
        // The settings object is what gets saved, so it must hold the new list before save() is
        // called; kept allows the return to the old one.
        mData->settings().mCustomLangs = mWorkingLangs;
        QString err;
        if (!mData->settings().save(QString(), &err)) {
            mData->settings().mCustomLangs = kept;
            MessageBoxZarn::warning(this, QString(), FileUtils::unwrittenFileText(mData->settings().getFilepath(), err));
            return;
        }
    }
    Dialog::accept();
}
