#include "CurrentPageManager.h"

#include "Page.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Utils/TimeUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <memory>

namespace {
const qint64 kSlowXmlMs = 80;
const qint64 kSlowItemsMs = 150;

// "~a.xml" beside "a.xml", or "~a_1.xml", "~a_2.xml"... when older backups are there: an
// earlier backup may be the only good copy of the page.
QString freeBackupPath(const QFileInfo &file)
{
    const QString folder = file.path() + QStringLiteral("/~");
    QString candidate = folder + file.fileName();
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    for (int i = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++i)
        candidate = folder + file.completeBaseName() + QLatin1Char('_') + QString::number(i) + suffix;
    return candidate;
}

QString firstTemplateFile()
{
    const QDir templates(CurrentPageManager::emptyPageTemplatesFolder());
    const QStringList candidates = templates.entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files,
                                                       QDir::Unsorted);
    return candidates.isEmpty() ? QString() : templates.filePath(candidates.first());
}

QString pagePropertiesTitle()
{
    return QCoreApplication::translate("ActionPanelWidget", "Page properties");
}

// Output names and titles may have changed; a reload would also move the selection.
void updatePagePanel()
{
    if (QObject *panel = GuiObjectHandler::instance()->pagePanel())
        QMetaObject::invokeMethod(panel, "updateAllItems");
}

} // namespace

CurrentPageManager::CurrentPageManager(QObject *parent)
    : QObject(parent)
{
}

CurrentPageManager *CurrentPageManager::instance()
{
    static QPointer<CurrentPageManager> shared;
    if (!shared)
        shared = new CurrentPageManager(QCoreApplication::instance());
    connect(Project::instance(), &Project::projectOpened, shared.data(), &CurrentPageManager::bsEditorDatasReady,
            Qt::UniqueConnection);
    connect(shared.data(), &CurrentPageManager::bsEditorDatasReady, shared.data(),
            &CurrentPageManager::onLoadProjectEditorDatas, Qt::UniqueConnection);
    return shared;
}

Page *CurrentPageManager::currentPage() const
{
    return mPage;
}

QString CurrentPageManager::currentPageKey() const
{
    return mPage ? mPage->key() : QString();
}

QString CurrentPageManager::emptyPageTemplatesFolder()
{
    return AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::PageTemplates) + QStringLiteral("empty/");
}

void CurrentPageManager::deletePage()
{
    delete mPage.data();
    mPage.clear();
}

Page *CurrentPageManager::openPage(const QString &key)
{
    if (key == mKey)
        return mPage;
    // A refused key must not reach the recovery, which writes over the file.
    const QString path = Project::instance()->keyPath(Project::ElementsFolder, key);
    if (path.isEmpty())
        return nullptr;

    // Read before the open page is left: a page that does not read leaves the editor where it was.
    QElapsedTimer timer;
    timer.start();
    QString backup;
    QString failure;
    std::unique_ptr<Page> page(readPage(path, &backup, &failure));
    if (!page) {
        warnPageNotOpened(key, path, failure);
        if (!mKey.isEmpty())
            emit sig_page_selected(mKey);
        return nullptr;
    }
    qint64 xmlMs = timer.elapsed();
    // Said at once: the file is replaced already, whether or not the user then leaves the
    // page shown. A page without a file has nothing to lose.
    if (!backup.isEmpty())
        warnPageRecovered(key, path, backup);

    const QString left = mKey;
    bool accepted = true;
    closeCurrentPage(CloseAsking, &accepted);
    if (!accepted)
        return nullptr;
    // A sub page saved on leaving writes the pages that include it again, one version further.
    if (Page::isSubPageKey(left)) {
        timer.restart();
        page.reset(readPage(path, nullptr, &failure));
        if (!page) {
            warnPageNotOpened(key, path, failure);
            return nullptr;
        }
        xmlMs = timer.elapsed();
    }

    deletePage();
    page->setParent(this);
    mPage = page.release();
    timer.restart();
    mKey = key;
    emit pageOpened(mPage.data());
    emit pageOpened(key);
    emit pageOpened();

    const qint64 itemsMs = timer.elapsed();
    if (xmlMs > kSlowXmlMs || itemsMs > kSlowItemsMs) {
        SLLOG(LogTiming) << key << QStringLiteral(" XML read in ") << TimeUtils::msecToString(xmlMs, 7)
                         << QStringLiteral(" and items built in ") << TimeUtils::msecToString(itemsMs, 7);
    }
    return mPage;
}

Page *CurrentPageManager::readPage(const QString &path, QString *backup, QString *failure)
{
    auto page = std::make_unique<Page>();
    if (page->open(path))
        return page.release();
    QString kept;
    QString notWritten;
    if (!recoverUnreadablePage(path, &kept, &notWritten)) {
        if (failure)
            *failure = notWritten;
        return nullptr;
    }
    // A fresh object, so that nothing of the failed read mixes with the template; it remembers
    // its file, and the editor saves to it.
    page = std::make_unique<Page>();
    if (!page->open(path))
        return nullptr;
    if (backup)
        *backup = kept;
    return page.release();
}

void CurrentPageManager::warnPageNotOpened(const QString &key, const QString &path, const QString &failure)
{
    SLLOG(LogProjectFailure) << QStringLiteral("page not opened, it cannot be read:") << path;
    const QString file = QDir::toNativeSeparators(path);
    const QString title = ProjectFilesCheck::pageSummaryTitle(Project::instance(), key);
    QString text = title.isEmpty()
        ? tr("The page cannot be opened: its file %1 cannot be read.").arg(file)
        : tr("The page \"%1\" cannot be opened: its file %2 cannot be read.").arg(title, file);
    // Why the empty page could not take its place: the copy of the file, or the page itself.
    if (!failure.isEmpty())
        text += QLatin1Char('\n') + failure;
    // Titles are the user's text: shown as they are, never as markup.
    MessageBoxZarn box(QMessageBox::Warning, QString(), text, QMessageBox::Ok,
                       GuiObjectHandler::instance()->layoutEditor());
    box.setTextFormat(Qt::PlainText);
    box.ask();
}

void CurrentPageManager::warnPageRecovered(const QString &key, const QString &path, const QString &backup)
{
    SLLOG(LogProjectFailure) << QStringLiteral("unreadable page replaced by the empty page:") << path
                             << QStringLiteral("copy kept:") << backup;
    const QString file = QDir::toNativeSeparators(path);
    const QString title = ProjectFilesCheck::pageSummaryTitle(Project::instance(), key);
    QString text = title.isEmpty() ? tr("The page could not be read: its file %1 could not be read.").arg(file)
                                   : tr("The page \"%1\" could not be read: its file %2 could not be read.")
                                         .arg(title, file);
    text += QLatin1Char('\n') + tr("A copy of that file was kept as %1.").arg(QDir::toNativeSeparators(backup));
    text += QLatin1Char('\n') + tr("The page now starts again from an empty page.");
    // Titles are the user's text: shown as they are, never as markup.
    MessageBoxZarn box(QMessageBox::Warning, QString(), text, QMessageBox::Ok,
                       GuiObjectHandler::instance()->layoutEditor());
    box.setTextFormat(Qt::PlainText);
    box.ask();
}

// Backs the unreadable file up, then puts the empty page template in its place. The file is
// replaced only once its backup is written, or when there is no file to lose. Returns whether
// the template was put in place.
bool CurrentPageManager::recoverUnreadablePage(const QString &path, QString *kept, QString *failure)
{
    const QFileInfo file(path);
    const QString backup = freeBackupPath(file);
    SLLOG(LogProjectFailure) << path << QStringLiteral("is not valid !");
    SLLOG(LogProjectFailure) << QStringLiteral("copy_filepath=") + backup;
    // A folder or a dead link in the page's place is left for the user to mend: the template
    // would take the place of a page that may come back.
    if (FileUtils::entryExists(path) && !file.isFile()) {
        SLLOG(LogProjectFailure) << QStringLiteral("not a page file, kept:") << path;
        return false;
    }
    QString reason;
    if (file.exists() && !FileUtils::forceCopy(path, backup, &reason)) {
        SLLOG(LogProjectFailure) << QStringLiteral("backup failed, page file kept:") << path << reason;
        *failure = FileUtils::unwrittenFileText(backup, reason);
        return false;
    }
    if (file.exists())
        *kept = backup;

    const QString templateFile = firstTemplateFile();
    if (templateFile.isEmpty())
        return false;
    // A page the site may show from an earlier state: its new content is noted first.
    if (!GlobalWebSiteRefresher::noteVersionedChange(Project::instance(), failure))
        return false;
    if (FileUtils::forceCopy(templateFile, path, &reason))
        return true;
    *failure = FileUtils::unwrittenFileText(path, reason);
    return false;
}

bool CurrentPageManager::requestSave(QString *why)
{
    bool saved = true;
    QString reason;
    if (mPage)
        emit savePageRequested(saved, reason);
    if (why)
        *why = reason;
    return saved;
}

void CurrentPageManager::closeCurrentPage(int mode, bool *accepted)
{
    if (mKey.isEmpty())
        return;
    bool saved = true;
    QString why;
    if (mode == CloseSaving)
        saved = requestSave(&why);
    if (mode == CloseAsking) {
        bool accept = true;
        bool save = false;
        emit sig_ConfirmationClosingCurrentPage(accept, save);
        if (!accept) {
            if (accepted)
                *accepted = false;
            emit sig_page_selected(mKey);
            return;
        }
        if (save)
            saved = requestSave(&why);
    }
    // Closing after a failed save would drop the edits with the page.
    if (!saved) {
        if (accepted)
            *accepted = false;
        emit sig_page_selected(mKey);
        warnPageNotSaved(GuiObjectHandler::instance()->layoutEditor(), why);
        return;
    }
    mKey.clear();
    deletePage();
}

void CurrentPageManager::reloadCurrentPage()
{
    const QString key = currentPageKey();
    if (!mKey.isEmpty()) {
        mKey.clear();
        deletePage();
    }
    openPage(key);
}

bool CurrentPageManager::removePage(const QString &key)
{
    Project *project = Project::instance();
    Page page;
    if (!page.openByKey(project, key))
        return false;
    // The site map is marked before the page goes: a mark not written keeps the page, said.
    QString error;
    if (!GlobalWebSiteRefresher::forceRefreshProjectElements(project, GlobalWebSiteRefresher::PagesKind, QStringList(),
                                                             &error)
        || !page.remove(project, &error)) {
        if (!error.isEmpty())
            MessageBoxZarn::warning(nullptr, QString(), tr("The page could not be removed.") + QLatin1Char('\n') + error);
        return false;
    }
    if (key == mKey) {
        deletePage();
        mKey.clear();
    }
    emit pageRemovedInEditor(key);
    return true;
}

QString CurrentPageManager::lang()
{
    if (mLang.isEmpty())
        initLang();
    return mLang;
}

void CurrentPageManager::initLang()
{
    if (!mLang.isEmpty())
        return;
    const QString lang = Project::instance()->localizationProperties()->defaultLang();
    if (lang == mLang)
        return;
    mLang = lang;
    emit langChanged(lang);
    emit langChanged();
}

void CurrentPageManager::setLang(const QString &lang)
{
    if (lang == mLang)
        return;
    mLang = lang;
    emit langChanged(lang);
    emit langChanged();
}

void CurrentPageManager::onLoadProjectEditorDatas()
{
    mLang.clear();
    mKey.clear();
    // Pages dropped here would otherwise stay alive until the manager goes.
    deletePage();
}

void CurrentPageManager::warnPageNotSaved(QWidget *parent, const QString &why)
{
    QString text = tr("The page could not be saved.");
    if (!why.isEmpty())
        text += QStringLiteral("\n") + why;
    // A path is no markup.
    MessageBoxZarn box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.ask();
}

void CurrentPageManager::editPageProperties(QWidget *parent, const QString &key)
{
    const QPointer<PageLayoutEditor> editor = GuiObjectHandler::instance()->layoutEditor();
    CurrentPageManager *manager = instance();
    Project *project = Project::instance();
    const bool isCurrent = !key.isEmpty() && key == manager->currentPageKey();

    std::unique_ptr<Page> other;
    Page *page = manager->currentPage();
    if (!isCurrent) {
        other = std::make_unique<Page>();
        if (!other->openByKey(project, key)) {
            MessageBoxZarn::warning(parent, pagePropertiesTitle(),
                                    tr("The page \"%1\" cannot be read: its properties cannot be edited.").arg(key));
            return;
        }
        page = other.get();
    }

    FramePageProperties frame(parent, page, pagePropertiesTitle());
    // Every road that saves the frame (Save and close, Ctrl+S, Yes to the question on leaving)
    // writes the page through this writer. A refusal is said over the frame, which stays open on
    // what was typed; the open page is written from the editor's items, on the editor's road.
    bool written = false;
    frame.propertiesWidget()->setPageWriter([&frame, &written, editor, page, project, key, isCurrent] {
        if (isCurrent && editor) {
            editor->scene()->setModified(true);
            if (!editor->onSave())
                return false;
            written = true;
            return true;
        }
        QString error;
        if (page->save(project, &error)) {
            written = true;
            return true;
        }
        // A title is no markup.
        MessageBoxZarn box(QMessageBox::Warning, pagePropertiesTitle(),
                           tr("The properties of the page \"%1\" could not be saved.")
                                   .arg(Page::displayName(project, key))
                               + QLatin1Char('\n') + error,
                           QMessageBox::Ok, &frame);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Ok);
        box.ask();
        return false;
    });
    frame.exec();
    if (!written)
        return;
    updatePagePanel();
    if (isCurrent && editor)
        editor->scene()->refreshPageBackground();
}

