#pragma once

#include "zarnkit/zarnkit_global.h"

#include "DataLocalizer.h"
#include "FilteringMessageItemInfos.h"
#include "LocalizerToolInput.h"
#include "SearchCriterias.h"

#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QSplitter>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class EditTranslationsPanel;
class ListTranslationsPanel;
class SearchPanel;
class QLabel;

// The web-message editor: search, list and edit panels around the store it owns. The static
// functions carry the naming rules of message files ("web_messages-fr.zarn_ts"); every reader
// and writer of those files goes through them.
class ZARNKIT_EXPORT LocalizerToolWidget : public QWidget
{
    Q_OBJECT
public:
    LocalizerToolWidget(QWidget *parent, DataLocalizer::ModeLocalizer mode, const LocalizerToolInput &input);
    ~LocalizerToolWidget() override;

    virtual bool loadLangDatas(const QString &lang);
    // Thematic filters offered by the search panel; none by default.
    virtual QList<FilteringMessageItemInfos> searchMessageFiltering() const;

    bool isModified() const { return mModified; }
    void setModified(bool modified);
    // Asked before the window showing the editor closes: unsaved translations are saved (Yes,
    // through save), dropped (No, then dropped runs) or kept with the window open (Cancel).
    // True when the window may close.
    bool mayClose(QWidget *window, const std::function<bool()> &save, const std::function<void()> &dropped);
    // Reloads the settings and the predefined messages, dropping the given keys.
    bool loadBase(const QStringList &excludedKeys);
    // Stores the edits shown and writes the settings, then the predefined files (mode 0) or the
    // customised files (mode 1). False, after a warning box, when a file could not be written.
    [[nodiscard]] bool saveBase();

    DataLocalizer &dataLocalizer() { return mData; }
    ListTranslationsPanel *listPanel() const { return mListPanel; }
    EditTranslationsPanel *editPanel() const { return mEditPanel; }
    SearchPanel *searchPanel() const { return mSearchPanel; }
    QSplitter *splitter() const { return mSplitter; }

    static QString extensionTsFiles();
    // prefix + "-" + lower-cased lang + ".zarn_ts"
    static QString formatLangFilename(const QString &prefix, const QString &lang);
    // The text after the last "-" of the complete base name, as a language code: the parts
    // after the first "_" in capitals (a four-letter script capitalised), nl_nl giving nl_NL;
    // empty without "-".
    static QString langFromFilename(const QString &path);
    // Message files of the folder whose name starts with the prefix (any case), in file
    // system order; empty for a missing folder.
    static QList<QFileInfo> listTranslationFiles(const QString &folder, const QString &prefix);
    // Deletes the file and its folder when that is left empty; false, with the system's
    // reason in error, when the file stays.
    [[nodiscard]] static bool removeLangFile(const QString &path, QString *error = nullptr);

    static QString saveButtonLabel();
    static QString applyButtonLabel();
    static QString resetButtonLabel();

signals:
    void modifiedState(bool modified);
    void modified();
    void loaded();

public slots:
    void saveSplitterGeometry();
    void restoreSplitterGeometry();
    void fitListWhenNeverSized();
    void onPreferedLangChanged();
    void onSearchChanged(const SearchCriterias &criteria);
    void onModified();

private slots:
    void updateUnreadFilesNote();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Both answer a line per file that could not be written, naming it and the reason.
    QStringList savePredefinedFiles();
    QStringList saveCustomizedFiles();

    DataLocalizer mData;
    QPointer<QSplitter> mSplitter;
    // Names the customised files left unread at the last load; hidden when there is none.
    QPointer<QLabel> mUnreadNote;
    ListTranslationsPanel *mListPanel = nullptr;
    EditTranslationsPanel *mEditPanel = nullptr;
    SearchPanel *mSearchPanel = nullptr;
    bool mModified = false;
};
