/*
 * Shows one message for editing and writes what is typed back into the DataLocalizer. A new
 * selection first saves the editors still on screen under the old mCurrentKey, then deletes them
 * and builds one editor for each language from editedLangs(). Edits run through onModified(),
 * which saves and then emits modified(). Customising mode differs in construction, building and
 * saving: comment and source text are read-only there, and the text goes into the customised file
 * instead of the predefined one.
 */
#include "EditTranslationsPanel.h"

#include "ListWidgetTranslations.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "WidgetTranslationOneLanguage.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void makeSelectable(QLabel *label)
{
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                   | Qt::LinksAccessibleByKeyboard);
}

// Lets saveTranslations() tell a key that still exists in at least one predefined language from
// one that has gone from them all.
bool anyPredefinedHolds(const DataLocalizer *data, const QString &key)
{
    for (const MessagesLocalizerFile *file : data->allPredefineLocalizerd()) {
        if (file->item(key))
            return true;
    }
    return false;
}

} // namespace

EditTranslationsPanel::EditTranslationsPanel(QWidget *parent, DataLocalizer *data)
    : QScrollArea(parent)
    , mData(data)
{
    // The mode decides which widgets exist. When customising, mCommentEdit stays null; otherwise
    // mCommentLabel, mSourceTitle and mSourceText do. The other methods ask mData for the mode
    // again and use the matching pointers unchecked, so the mode must not change while the panel
    // lives.
    const bool custom = data->isModeCustomizationMessages();
    mContent = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(mContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    mHeader = new QWidget(mContent);
    auto *headerLayout = new QVBoxLayout(mHeader);
    auto *keyRow = new QHBoxLayout;
    keyRow->setContentsMargins(0, 0, 0, 0);
    QLabel *keyTitle = boldLabel(tr("Developper key") + QLatin1Char(':'), mHeader);
    // Maximum keeps the title at its text's width and leaves the rest of the row to the key, which
    // may wrap.
    keyTitle->setSizePolicy(QSizePolicy::Maximum, keyTitle->sizePolicy().verticalPolicy());
    keyRow->addWidget(keyTitle);
    mKeyLabel = new QLabel(mHeader);
    makeSelectable(mKeyLabel);
    keyRow->addWidget(mKeyLabel);
    headerLayout->addLayout(keyRow);
    mCommentTitle = boldLabel(tr("Developper comment") + QLatin1Char(':'), mHeader);
    headerLayout->addWidget(mCommentTitle);
    if (custom) {
        mCommentLabel = new Label(mHeader);
        mCommentLabel->setWordWrap(true);
        headerLayout->addWidget(mCommentLabel);
    } else {
        mCommentEdit = new QPlainTextEdit(mHeader);
        mCommentEdit->setMaximumHeight(40);
        connect(mCommentEdit, &QPlainTextEdit::textChanged, this, &EditTranslationsPanel::onModified);
        headerLayout->addWidget(mCommentEdit);
    }
    contentLayout->addWidget(mHeader);
    mHeader->hide();

    if (custom) {
        mSourceTitle = boldLabel(QString(), mContent);
        mSourceTitle->setContentsMargins(10, 0, 0, 0);
        contentLayout->addWidget(mSourceTitle);
        mSourceText = new QLabel(mContent);
        makeSelectable(mSourceText);
        mSourceText->setMargin(10);
        contentLayout->addWidget(mSourceText);
    }
    mLangLayout = new QVBoxLayout;
    mLangLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(mLangLayout);
    contentLayout->addStretch();
    setWidget(mContent);
    setWidgetResizable(true);
}

QList<WidgetTranslationOneLanguage *> EditTranslationsPanel::languageWidgets() const
{
    // The editors are looked up in the object tree rather than kept in a list, so a deleted one
    // drops out by itself.
    return findChildren<WidgetTranslationOneLanguage *>();
}

void EditTranslationsPanel::onLoad()
{
    // Cleared without saving first: the editors still on screen belong to the data shown before,
    // and a later save must not write them into what is loaded now.
    mCurrentKey.clear();
    buildLangWidgets(QString());
}

void EditTranslationsPanel::onSelectionChanged(const QString &key)
{
    // Must come before mCurrentKey changes and the editors are rebuilt, as the texts on screen
    // still belong to the previous key.
    saveTranslations();
    // An empty key removes the editors but leaves mCurrentKey on the last message shown.
    if (!key.isEmpty())
        mCurrentKey = key;
    buildLangWidgets(key);
}

void EditTranslationsPanel::onModified()
{
    // Filling the comment editor emits textChanged just as typing does; without this guard, merely
    // showing a message would save it and report a modification.
    if (mBuilding)
        return;
    // Saved before the signal, so that a listener reading the store finds the new text. The
    // editors are not rebuilt here, which keeps the one being typed in alive.
    saveTranslations();
    emit modified();
}

QStringList EditTranslationsPanel::editedLangs() const
{
    if (mData->isModeCustomizationMessages())
        return {mData->preferedTargetLang()};
    QStringList langs;
    for (const QString &lang : {mData->preferedTargetLang(), mData->preferedSourceLang()}) {
        if (!langs.contains(lang))
            langs << lang;
    }
    // When target and source are the same language, the default language is added beside it: with
    // "fr" for both and a default of "en", the result is fr, en. If that single language is
    // already the default, one editor remains.
    if (langs.size() == 1 && !langs.contains(LocalizerToolSettings::defaultLang()))
        langs << LocalizerToolSettings::defaultLang();
    return langs;
}

void EditTranslationsPanel::buildLangWidgets(const QString &key)
{
    // Deleted at once rather than later, so that languageWidgets() finds only the new editors from
    // here on.
    qDeleteAll(languageWidgets());
    mBuilding = true;
    const bool custom = mData->isModeCustomizationMessages();

    mKeyLabel->setText(key);
    const MessagesLocalizerFile *en = mData->localizerPredefined(LocalizerToolSettings::defaultLang());
    const MessagesLocalizerItem *enItem = en && !key.isEmpty() ? en->item(key) : nullptr;
    if (enItem) {
        if (custom) {
            const bool hasComment = !enItem->comment().isEmpty();
            mCommentTitle->setVisible(hasComment);
            mCommentLabel->setVisible(hasComment);
            mCommentLabel->setText(enItem->comment());
        } else {
            mCommentEdit->setPlainText(enItem->comment());
        }
    }
    mHeader->setVisible(!key.isEmpty());
    if (custom) {
        mSourceTitle->clear();
        mSourceText->clear();
    }
    if (key.isEmpty()) {
        mBuilding = false;
        return;
    }

    if (custom) {
        const QString source = mData->preferedSourceLang();
        mSourceTitle->setText(QCoreApplication::translate("ListWidgetTranslations", "Source tr")
                              + QStringLiteral(" (") + LocalizationHelpers::labelLanguage(source, false)
                              + QLatin1Char(')'));
        const MessagesLocalizerFile *file = mData->localizerPredefined(source);
        if (const MessagesLocalizerItem *item = file ? file->item(key) : nullptr)
            mSourceText->setText(item->translation());
    }
    for (const QString &lang : editedLangs()) {
        auto *widget = new WidgetTranslationOneLanguage(mContent, key, mData, lang);
        mLangLayout->addWidget(widget);
        connect(widget, &WidgetTranslationOneLanguage::modified, this, &EditTranslationsPanel::onModified);
    }
    mBuilding = false;
}

void EditTranslationsPanel::saveTranslations()
{
    if (mCurrentKey.isEmpty())
        return;
    const bool custom = mData->isModeCustomizationMessages();
    if (!custom && !anyPredefinedHolds(mData, mCurrentKey))
        return; // renamed or removed meanwhile: writing back would bring the key back
    if (!custom) {
        MessagesLocalizerFile *en = mData->localizerPredefined(LocalizerToolSettings::defaultLang());
        // The comment is kept in the default language's file only, whichever languages are being
        // edited.
        if (MessagesLocalizerItem *item = en ? en->item(mCurrentKey) : nullptr)
            item->setComment(mCommentEdit->toPlainText().trimmed());
    }
    for (const WidgetTranslationOneLanguage *widget : languageWidgets()) {
        // Untouched editors are skipped, since itemForcingCreation() below would otherwise add an
        // entry for a language in which nothing was typed.
        if (!widget->isModified())
            continue;
        MessagesLocalizerFile *predefined = mData->localizerPredefined(widget->lang());
        if (!custom) {
            if (!predefined)
                continue;
            MessagesLocalizerItem *item = predefined->itemForcingCreation(mCurrentKey);
            item->setTranslation(widget->translation());
            item->setFinished(widget->isFinished());
            continue;
        }
        const MessagesLocalizerItem *predefinedItem = predefined ? predefined->item(mCurrentKey) : nullptr;
        const QString predefinedText = predefinedItem ? predefinedItem->translation() : QString();
        MessagesLocalizerFile *customized = mData->localizerCustom(widget->lang(), true);
        const QString text = widget->translation();
        // The predefined text needs no customised copy; an older one would show again after a reload.
        if (text.isEmpty() || text == predefinedText) {
            customized->removeItem(mCurrentKey);
        } else {
            MessagesLocalizerItem *item = customized->itemForcingCreation(mCurrentKey);
            item->setTranslation(text);
            item->setFinished(widget->isFinished());
        }
    }
}
