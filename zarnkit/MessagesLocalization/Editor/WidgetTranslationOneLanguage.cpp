/*
 * Edits the text and the finished flag of one message in one language. The constructor reads the
 * stored item once; afterwards the widget only records that something changed and emits
 * modified(), and writes nothing back to DataLocalizer. Ticking an empty text is prevented in two
 * ways: customisation disables the box, the other modes warn and untick it.
 */
#include "WidgetTranslationOneLanguage.h"

#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

WidgetTranslationOneLanguage::WidgetTranslationOneLanguage(QWidget *parent, const QString &key,
                                                           DataLocalizer *data, const QString &lang)
    : QWidget(parent)
    , mData(data)
    , mLang(lang)
    , mKey(key)
{
    const bool custom = data->isModeCustomizationMessages();
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(custom ? QString() : LocalizationHelpers::labelLanguage(lang, false), this);
    layout->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);
    mFinished = new QCheckBox(tr("Finished custom message"), group);
    groupLayout->addWidget(mFinished);
    mText = new QPlainTextEdit(group);
    groupLayout->addWidget(mText);

    const MessagesLocalizerFile *file = custom ? data->localizerCustom(lang, false)
                                               : data->localizerPredefined(lang);
    // Either the file or the item may be missing; the text then stays empty and the box unticked.
    if (const MessagesLocalizerItem *item = file ? file->item(key) : nullptr) {
        mText->setPlainText(item->translation());
        mFinished->setChecked(item->finished());
    }

    // Connected after the stored text and flag are set, so that loading them does not count as an
    // edit.
    connect(mText, &QPlainTextEdit::textChanged, this, &WidgetTranslationOneLanguage::onModify);
    if (custom) {
        connect(mText, &QPlainTextEdit::textChanged, this, &WidgetTranslationOneLanguage::onUpdateCheckboxFinish);
        // Called once by hand, because the text was set before the connection existed.
        onUpdateCheckboxFinish();
    } else {
        connect(mFinished, &QCheckBox::toggled, this, &WidgetTranslationOneLanguage::onToggledFinished);
    }
    // Connected last, so a box unticked by the call above sends no modified().
    connect(mFinished, &QCheckBox::toggled, this, &WidgetTranslationOneLanguage::onModify);
    mModified = false;
}

QString WidgetTranslationOneLanguage::translation() const
{
    return mText->toPlainText().trimmed();
}

bool WidgetTranslationOneLanguage::isFinished() const
{
    return mFinished->isChecked();
}

void WidgetTranslationOneLanguage::onModify()
{
    mModified = true;
    emit modified();
}

void WidgetTranslationOneLanguage::onUpdateCheckboxFinish()
{
    // translation() trims, so a text of spaces only counts as empty.
    const bool hasText = !translation().isEmpty();
    mFinished->setEnabled(hasText);
    if (!hasText)
        mFinished->setChecked(false);
}

void WidgetTranslationOneLanguage::onToggledFinished(bool checked)
{
    if (!checked || !translation().isEmpty())
        return;
    MessageBoxZarn::warning(this, QString(), tr("Translation is empty"), MessageBoxZarn::Ok);
    // Enters this slot again with false, which the first test ends at once.
    mFinished->setChecked(false);
}
