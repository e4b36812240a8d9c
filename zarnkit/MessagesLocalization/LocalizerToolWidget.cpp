/*
 * Builds the message editor around one shared DataLocalizer and wires its panels together. The
 * loaded signal makes the panels read the data; their edits come back through onModified, which
 * sets the flag and tells the window. Saving first collects the open edits, then writes the
 * settings and the files of the current mode, and reports all failures in one message. Loading
 * does not emit loaded itself: the caller does so once everything it needs is read. The static
 * functions at the end tie language codes to file names.
 */
#include "LocalizerToolWidget.h"

#include "MessagesLocalizerFile.h"
#include "platform/log/Log.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarnkit/MessagesLocalization/Editor/DevWidget.h"
#include "zarnkit/MessagesLocalization/Editor/EditTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ExportFilesPanel.h"
#include "zarnkit/MessagesLocalization/Editor/InfosPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/Editor/SearchPanel.h"
#include "zarnkit/MoveableIconView/ViewButtonBox.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

LocalizerToolWidget::LocalizerToolWidget(QWidget *parent, DataLocalizer::ModeLocalizer mode,
                                         const LocalizerToolInput &input)
    : QWidget(parent)
{
    // Set before any panel is built: SearchPanel, for one, reads the mode in its constructor to
    // choose a label.
    mData.setMode(mode);
    mData.setInput(input);
    auto *layout = new QVBoxLayout(this);

    // A file left unread may hold texts of the user's that the site does not show: the user
    // learns it here, not from the log.
    mUnreadNote = new QLabel(this);
    mUnreadNote->setObjectName(QStringLiteral("unread_files"));
    // Paths are shown as they are, even when they hold characters that would read as markup.
    mUnreadNote->setTextFormat(Qt::PlainText);
    mUnreadNote->setWordWrap(true);
    mUnreadNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mUnreadNote->setStyleSheet(QStringLiteral("color:#c0392b;"));
    mUnreadNote->hide();
    layout->addWidget(mUnreadNote);
    connect(this, &LocalizerToolWidget::loaded, this, &LocalizerToolWidget::updateUnreadFilesNote);

    auto *infosPanel = new InfosPanel(this, &mData);
    layout->addWidget(infosPanel);

    // Stays null outside this mode, so each later use tests it.
    DevWidget *devWidget = nullptr;
    if (mData.isModeTraducManager()) {
        devWidget = new DevWidget(this, &mData);
        layout->addWidget(devWidget);
    }

    mSearchPanel = new SearchPanel(this, &mData);
    layout->addWidget(mSearchPanel);
    // The custom languages may have changed, and onLoad derives the target list from them.
    connect(infosPanel, &InfosPanel::langConfigChanged, mSearchPanel, &SearchPanel::onLoad);

    mSplitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(mSplitter, 100);
    mListPanel = new ListTranslationsPanel(mSplitter, &mData);
    mSplitter->addWidget(mListPanel);
    // Waits until here because the table exists only once the list panel is built.
    if (devWidget) {
        devWidget->buttons_translations()->connectWidgetSelection(mListPanel->tableWidget());
        devWidget->setTable(mListPanel->tableWidget());
    }
    mEditPanel = new EditTranslationsPanel(mSplitter, &mData);
    mSplitter->addWidget(mEditPanel);

    if (mData.isModeCustomizationMessages()) {
        auto *exportPanel = new ExportFilesPanel(this, &mData);
        layout->addWidget(exportPanel);
        connect(this, &LocalizerToolWidget::modified, exportPanel, &ExportFilesPanel::refresh);
        connect(this, &LocalizerToolWidget::loaded, exportPanel, &ExportFilesPanel::refresh);
        connect(this, &LocalizerToolWidget::modifiedState, exportPanel, &ExportFilesPanel::onModifiedState);
    }

    if (devWidget) {
        // Slots run in the order they are connected, so the list is rebuilt before the change is
        // announced to the window.
        connect(devWidget, &DevWidget::messagesModified, mListPanel, &ListTranslationsPanel::rebuild);
        connect(devWidget, &DevWidget::messagesModified, this, &LocalizerToolWidget::onModified);
        connect(mListPanel, &ListTranslationsPanel::selectionChanged, devWidget, &DevWidget::onSelectionChanged);
    }
    connect(mSearchPanel, &SearchPanel::searchChanged, mListPanel, &ListTranslationsPanel::onSearchChanged);
    connect(mSearchPanel, &SearchPanel::preferedLangChanged, this, &LocalizerToolWidget::onPreferedLangChanged);
    // On loaded, the list fills first, then the search panel, then the edit panel.
    connect(this, &LocalizerToolWidget::loaded, mListPanel, &ListTranslationsPanel::onLoad);
    connect(this, &LocalizerToolWidget::loaded, mSearchPanel, &SearchPanel::onLoad);
    connect(this, &LocalizerToolWidget::loaded, mEditPanel, &EditTranslationsPanel::onLoad);
    connect(mListPanel, &ListTranslationsPanel::selectionChanged, mEditPanel, &EditTranslationsPanel::onSelectionChanged);
    connect(mEditPanel, &EditTranslationsPanel::modified, mListPanel, &ListTranslationsPanel::onEditionChanged);
    connect(mEditPanel, &EditTranslationsPanel::modified, this, &LocalizerToolWidget::onModified);
    connect(infosPanel, &InfosPanel::langConfigChanged, mListPanel, &ListTranslationsPanel::onLangConfigChange);

    // Has to come before restoreSplitterGeometry, which reads the stored sizes.
    mData.loadBasicSettings();
    // QSplitter sends splitterMoved when the handle is moved and not for setSizes, so widths set
    // by code are not saved as the user's choice.
    connect(mSplitter.data(), &QSplitter::splitterMoved, this, &LocalizerToolWidget::saveSplitterGeometry);
    restoreSplitterGeometry();
    // Connected after the list panel's onLoad, so that the fit measures filled columns.
    connect(this, &LocalizerToolWidget::loaded, this, &LocalizerToolWidget::fitListWhenNeverSized);
    mSplitter->installEventFilter(this);
    mListPanel->tableWidget()->viewport()->installEventFilter(this);
}

LocalizerToolWidget::~LocalizerToolWidget() = default;

bool LocalizerToolWidget::loadLangDatas(const QString &lang)
{
    SLLOG(LogInfo) << QStringLiteral("loadLangDatas") << lang;
    return true;
}

QList<FilteringMessageItemInfos> LocalizerToolWidget::searchMessageFiltering() const
{
    // With an empty list, SearchPanel keeps its filter combo hidden.
    return {};
}

void LocalizerToolWidget::setModified(bool modified)
{
    mModified = modified;
    emit modifiedState(modified);
    // Clearing the flag sends modifiedState alone. The this-> is needed because the parameter
    // hides the signal of the same name.
    if (modified)
        emit this->modified();
}

// Answers whether the window may close. It may when nothing is pending, after a Yes whose save
// succeeded, and after a No; Cancel or a failed save keeps it open.
bool LocalizerToolWidget::mayClose(QWidget *window, const std::function<bool()> &save,
                                   const std::function<void()> &dropped)
{
    if (!isModified())
        return true;
    const QMessageBox::StandardButton answer
        = InputValidatorUtils::confirmSavingElement(window, tr("Do you want to save modifications?"));
    // save runs only on Yes, and has to clear the modified flag itself, as
    // LocalizerToolDialog::saveMessages does.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save()))
        return false;
    // The edits are not undone, only no longer counted as pending, so a second attempt to close
    // does not ask again. The callback lets the window adjust its own buttons.
    if (answer == QMessageBox::No) {
        setModified(false);
        dropped();
    }
    return true;
}

bool LocalizerToolWidget::loadBase(const QStringList &excludedKeys)
{
    // Customised messages are not read here; LocalizerToolDialog::loadMessages adds them for its
    // mode and then emits loaded.
    mData.loadBasicSettings();
    mData.loadPredefinedMessagesAndSettings(excludedKeys);
    return true;
}

bool LocalizerToolWidget::saveBase()
{
    // Comes first, so that what the panel stores is part of the files written below.
    mEditPanel->saveTranslations();
    QStringList failed;
    QString err;
    // A failure here does not stop the messages from being written; it joins the list shown at the
    // end.
    if (!mData.settings().save(QString(), &err)) {
        SLLOG(LogFailure) << QStringLiteral("cant save ") << mData.settings().getFilepath() << err;
        failed << FileUtils::unwrittenFileText(mData.settings().getFilepath(), err);
    }
    // Customisation never changes the predefined files, which may lie in a read-only folder.
    if (mData.isModeCustomizationMessages())
        failed << saveCustomizedFiles();
    else
        failed << savePredefinedFiles();
    if (failed.isEmpty())
        return true;
    MessageBoxZarn::warning(this, QString(),
                            tr("The messages could not be saved:\n%1").arg(failed.join(QLatin1Char('\n'))));
    return false;
}

QStringList LocalizerToolWidget::savePredefinedFiles()
{
    QStringList failed;
    for (MessagesLocalizerFile *file : mData.allPredefineLocalizerd()) {
        const QString path = file->getFilepath();
        // Done before the save, so that the file is written with the new fingerprint.
        file->computeMD5();
        QString err;
        // One file that fails does not keep the others from being saved.
        if (!file->save(path, &err)) {
            SLLOG(LogFailure) << QStringLiteral("cant save ") << path << err;
            failed << FileUtils::unwrittenFileText(path, err);
        }
    }
    return failed;
}

QStringList LocalizerToolWidget::saveCustomizedFiles()
{
    const QStringList predefined = mData.predefinedLangs();
    const QStringList customized = mData.customLangs();
    // Ends up holding the customised languages without a predefined file: with en and fr
    // predefined and fr and nl customised, only nl remains.
    QSet<QString> extra(customized.cbegin(), customized.cend());
    for (const QString &lang : predefined)
        extra.remove(lang);
    SLLOG(LogInfo) << QStringLiteral("LocalizerToolWidget::save() ") << predefined << QStringLiteral("  ")
                   << customized;
    const LocalizerToolInput &input = mData.input();
    QStringList failed;
    for (MessagesLocalizerFile *file : mData.allCustomizedLocalizerd()) {
        // A file read goes back where it was read from, whatever the case of its name, so that
        // the language keeps one file; a new one takes the name the editor gives.
        const bool read = !file->getFilepath().isEmpty();
        const QString path = read ? file->getFilepath()
                                  : input.pathCustomizedTranslations()
                                        + formatLangFilename(input.messagePattern(), file->lang());
        // Compared without regard to case, so nl_nl and nl_NL are one language.
        bool isExtra = false;
        for (const QString &lang : extra)
            isExtra = isExtra || lang.compare(file->lang(), Qt::CaseInsensitive) == 0;
        // An extra language keeps its file even without messages. For a predefined language an
        // empty customised file is not written, and one that was read is removed.
        if (!isExtra && file->keyCount() == 0) {
            // Only a file that was read is removed: another one of that name was not.
            QString err;
            if (read && !removeLangFile(path, &err))
                failed << FileUtils::unremovedFileText(path, err);
            continue;
        }
        QString err;
        if (!file->save(path, &err)) {
            SLLOG(LogFailure) << QStringLiteral("cant save ") << path << err;
            failed << FileUtils::unwrittenFileText(path, err);
        }
    }
    return failed;
}

void LocalizerToolWidget::saveSplitterGeometry()
{
    if (!mSplitter)
        return;
    // The getter returns a reference, so this assignment changes the settings that saveLayout then
    // writes.
    mData.settings().geometrySplitter(mData.mode()) = mSplitter->sizes();
    mData.settings().saveLayout();
}

void LocalizerToolWidget::restoreSplitterGeometry()
{
    if (!mSplitter)
        return;
    const QList<int> sizes = mData.settings().geometrySplitter(mData.mode());
    // The default sizes are applied but not stored; the stored list stays empty, which is how
    // fitListWhenNeverSized knows that the user has not moved the splitter.
    mSplitter->setSizes(sizes.isEmpty() ? QList<int>{500, 800} : sizes);
}

bool LocalizerToolWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The splitter lays its panels out after its own resize, the list its columns after its
    // own: the fit comes after that.
    if ((watched == mSplitter || watched == mListPanel->tableWidget()->viewport()) && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &LocalizerToolWidget::fitListWhenNeverSized, Qt::QueuedConnection);
    // The event is only observed here and goes on to the widget it was meant for.
    return QWidget::eventFilter(watched, event);
}

// Until the user moves the splitter, the list widens to show its columns without scrolling
// sideways, leaving the editing panel two fifths of the width at least.
void LocalizerToolWidget::fitListWhenNeverSized()
{
    if (!mSplitter || !mSplitter->isVisible() || !mData.settings().geometrySplitter(mData.mode()).isEmpty())
        return;
    const QList<int> sizes = mSplitter->sizes();
    const ListWidgetTranslations *table = mListPanel->tableWidget();
    // The width of the columns that does not fit in the visible area; zero or less means that all
    // of them show.
    const int missing = table->horizontalHeader()->length() - table->viewport()->width();
    if (sizes.size() != 2 || missing <= 0)
        return;
    const int total = sizes.at(0) + sizes.at(1);
    // With sizes 500 and 800 the total is 1300 and the editor keeps at least 520, or its minimum
    // width if larger. If 200 is missing, the list gets 700; if 400 is missing, it stops at 780
    // instead of 900.
    const int editor = qMax(mEditPanel->minimumSizeHint().width(), total * 2 / 5);
    const int list = qMin(sizes.at(0) + missing, total - editor);
    // Only ever widens the list. The resize this causes calls the method again, and it ends once
    // nothing is missing or the limit is reached.
    if (list > sizes.at(0))
        mSplitter->setSizes({list, total - list});
}

void LocalizerToolWidget::onPreferedLangChanged()
{
    mEditPanel->onLoad();
    // The current key is handed over again after the edit panel's reload, so that the same message
    // stays selected.
    mListPanel->onSelectionChanged(mListPanel->currentKey());
    // SearchPanel put the new code into the settings before its signal, so this save includes it.
    mData.settings().saveLayout();
}

void LocalizerToolWidget::updateUnreadFilesNote()
{
    QStringList lines;
    for (const DataLocalizer::UnreadFile &file : mData.unreadCustomizedFiles())
        lines << tr("The web messages file %1 was left unread: the messages of its language are read from %2.")
                     .arg(QDir::toNativeSeparators(file.path), QDir::toNativeSeparators(file.readFrom));
    // Built anew at each loaded signal, so a note from an earlier load disappears once no file is
    // left unread.
    mUnreadNote->setText(lines.join(QLatin1Char('\n')));
    mUnreadNote->setVisible(!lines.isEmpty());
}

void LocalizerToolWidget::onSearchChanged(const SearchCriterias &)
{
    onModified();
}

void LocalizerToolWidget::onModified()
{
    // Set before the signals, so that a receiver asking isModified already gets true.
    mModified = true;
    emit modifiedState(true);
    emit modified();
}

QString LocalizerToolWidget::saveButtonLabel()
{
    return LocalisationTools::trQtMessages(LocalisationTools::MsgSave);
}

QString LocalizerToolWidget::applyButtonLabel()
{
    return LocalisationTools::trQtMessages(LocalisationTools::MsgApply);
}

QString LocalizerToolWidget::resetButtonLabel()
{
    return LocalisationTools::trQtMessages(LocalisationTools::MsgReset);
}

QString LocalizerToolWidget::extensionTsFiles()
{
    // Without the dot, which the callers add themselves.
    return QStringLiteral("zarn_ts");
}

QString LocalizerToolWidget::formatLangFilename(const QString &prefix, const QString &lang)
{
    // For example web_messages and nl_NL give web_messages-nl_nl.zarn_ts; langFromFilename
    // restores the case.
    return prefix + QLatin1Char('-') + lang.toLower() + QLatin1Char('.') + extensionTsFiles();
}

QString LocalizerToolWidget::langFromFilename(const QString &path)
{
    const QString baseName = QFileInfo(path).completeBaseName();
    // The last dash counts, so the prefix may hold dashes of its own: my-texts-nl_nl gives nl_nl.
    const int dash = baseName.lastIndexOf(QLatin1Char('-'));
    if (dash < 0)
        return QString();
    // File names hold the code in lower case; the store, the settings and the sites hold it as
    // the language chooser gives it (nl_NL), so that one language has one code, whatever the
    // case of a name a copy has left.
    QStringList parts = baseName.mid(dash + 1).split(QLatin1Char('_'));
    // split returns at least one part, even for an empty text, so index 0 exists.
    parts[0] = parts.at(0).toLower();
    for (int i = 1; i < parts.size(); ++i) {
        QString &part = parts[i];
        // A part of four letters is a script and takes a capital first letter, the others are
        // written in capitals: zh_hant_tw becomes zh_Hant_TW.
        if (part.size() == 4)
            part = part.left(1).toUpper() + part.mid(1).toLower();
        else
            part = part.toUpper();
    }
    return parts.join(QLatin1Char('_'));
}

QList<QFileInfo> LocalizerToolWidget::listTranslationFiles(const QString &folder, const QString &prefix)
{
    const QDir dir(folder);
    // The empty path is tested apart because QDir takes it for the current directory, which
    // exists.
    if (folder.isEmpty() || !dir.exists())
        return {};
    const QStringList filter{QStringLiteral("*.") + extensionTsFiles()};
    QList<QFileInfo> files;
    // The order is whatever the file system gives, so callers must not rely on it; listCodeLangs
    // only moves English to the front.
    for (const QFileInfo &info : dir.entryInfoList(filter, QDir::Files, QDir::Unsorted)) {
        if (info.completeBaseName().startsWith(prefix, Qt::CaseInsensitive))
            files << info;
    }
    return files;
}

bool LocalizerToolWidget::removeLangFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // A file that is already gone counts as removed.
    if (!info.exists())
        return true;
    QFile file(path);
    if (!file.remove()) {
        SLLOG(LogFailure) << QStringLiteral("cant remove ") << path << file.errorString();
        // The caller may pass null when the reason does not matter; it is logged either way.
        if (error)
            *error = file.errorString();
        return false;
    }
    // Comes after the removal, since the folder can be empty only once its last file is gone.
    FileUtils::removeEmptyDirs(info.absolutePath(), false);
    return true;
}
