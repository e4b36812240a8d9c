#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Page;
class QWidget;

// Knows the page being edited: owns it, opens, closes, reopens and deletes pages, asks the
// editor (through signals) whether a modified page may be left, and keeps the editing language.
class SITELUNE_EXPORT CurrentPageManager : public QObject
{
    Q_OBJECT
public:
    enum CloseMode { CloseWithoutSaving = 0, CloseSaving = 1, CloseAsking = 2 };

    // Created on first use with the application object as parent; every call makes sure it
    // follows the openings of the shared project.
    static CurrentPageManager *instance();

    Page *currentPage() const;
    QString currentPageKey() const;

    // Null when the user refused to leave the current page, or when the key is refused. A page
    // that does not read and cannot be put back from the page template is not opened: the user
    // is told which, and the current page stays open.
    // A page whose file does not read opens from the page template put in its place once the
    // file is copied beside it ("~name.xml"): the user is told which page and where the copy is.
    Page *openPage(const QString &key);
    // accepted, when given, is written only when the page stays open: the user refused, or
    // the page could not be saved (the user is told, the page is selected again).
    void closeCurrentPage(int mode, bool *accepted);
    void reloadCurrentPage();
    // The open page stays open when its file is not removed.
    [[nodiscard]] bool removePage(const QString &key);

    // The editing language; the project's default one until chosen.
    QString lang();
    // Empties the language silently, so that the project's default applies again.
    void resetLang() { mLang.clear(); }
    void initLang();

    // Where the page templates lie; the first "*.xml" replaces an unreadable page file.
    static QString emptyPageTemplatesFolder();

    // Runs the page properties frame on the page and saves it as the frame saves. A page that
    // cannot be read is not edited; one whose save fails keeps what was typed.
    static void editPageProperties(QWidget *parent, const QString &key);
    // Says that the modified page could not be written and stays open, and why: the file and
    // the cause.
    static void warnPageNotSaved(QWidget *parent, const QString &why);

public slots:
    void setLang(const QString &lang);
    void onLoadProjectEditorDatas();

signals:
    void bsEditorDatasReady();
    void bsEditorIsAboutToClose();
    // Handlers run synchronously; one that could not write the page clears saved and says why.
    void savePageRequested(bool &saved, QString &why);
    void sig_page_selected(const QString &key);
    void pageOpened(Page *page);
    void pageOpened(const QString &key);
    void pageOpened();
    // Handlers run synchronously and set both flags.
    void sig_ConfirmationClosingCurrentPage(bool &accept, bool &save);
    void pageSavedInEditor(const QString &key);
    void pageRemovedInEditor(const QString &key);
    void langChanged(const QString &lang);
    void langChanged();

private:
    explicit CurrentPageManager(QObject *parent);

    void deletePage();
    // Emits savePageRequested; false, with why, when a handler could not write the page.
    [[nodiscard]] bool requestSave(QString *why);
    // kept is the copy made of the unreadable file; left empty when there was no file. failure
    // names the file not written and why.
    [[nodiscard]] bool recoverUnreadablePage(const QString &path, QString *kept, QString *failure);
    // The page read from its file, or from the page template put in its place; null when
    // neither reads. backup, when given, is set to the copy kept of a file that did not read,
    // failure to the file that could not be written and why.
    Page *readPage(const QString &path, QString *backup = nullptr, QString *failure = nullptr);
    void warnPageNotOpened(const QString &key, const QString &path, const QString &failure = QString());
    // Says that the page's file did not read, where its copy was kept, and that the page now
    // starts from the empty page.
    void warnPageRecovered(const QString &key, const QString &path, const QString &backup);

    QPointer<Page> mPage;
    QString mKey;
    QString mLang;
};
