#include "CurrentPageManager.h"

#include "ApplicationUtils.h"
#include "FileUtils.h"
#include "GlobalWebSiteRefresher.h"
#include "Log.h"
#include "Page.h"
#include "Project.h"
#include "ProjectLocalizationProperties.h"
#include "TimeUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
const qint64 kSlowXmlMs = 80;
const qint64 kSlowItemsMs = 150;
}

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

QString CurrentPageManager::currentPageKey() const
{
    return mPage ? mPage->key() : QString();
}

QString CurrentPageManager::emptyPageTemplatesFolder()
{
    return ApplicationUtils::pathDatas() + QStringLiteral("templates/pages/empty/");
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

    bool accepted = true;
    closeCurrentPage(CloseAsking, &accepted);
    if (!accepted)
        return nullptr;

    deletePage();
    QElapsedTimer timer;
    timer.start();
    mPage = new Page(this);
    if (!mPage->open(path))
        recoverUnreadablePage(path);
    const qint64 xmlMs = timer.restart();

    mKey = key;
    emit pageOpened(mPage.data());
    emit pageOpened(key);
    emit pageOpened();

    const qint64 itemsMs = timer.elapsed();
    if (xmlMs > kSlowXmlMs || itemsMs > kSlowItemsMs) {
        SLLOG(LogTiming) << key << QStringLiteral(" XML charge en ") << TimeUtils::msecToString(xmlMs, 7)
                         << QStringLiteral(" et items charges en ") << TimeUtils::msecToString(itemsMs, 7);
    }
    return mPage;
}

void CurrentPageManager::recoverUnreadablePage(const QString &path)
{
    const QFileInfo file(path);
    const QString backup = file.path() + QStringLiteral("/~") + file.fileName();
    SLLOG(LogProjectFailure) << path << QStringLiteral("n'est pas valide !");
    SLLOG(LogProjectFailure) << QStringLiteral("copy_filepath=") + backup;
    FileUtils::forceCopy(path, backup);

    const QDir templates(emptyPageTemplatesFolder());
    const QStringList candidates = templates.entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files,
                                                       QDir::Unsorted);
    if (!candidates.isEmpty())
        FileUtils::forceCopy(templates.filePath(candidates.first()), path);
}

void CurrentPageManager::closeCurrentPage(int mode, bool *accepted)
{
    if (mKey.isEmpty())
        return;
    if (mode == CloseSaving && mPage)
        emit savePageRequested();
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
        if (save && mPage)
            emit savePageRequested();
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
    if (key == mKey) {
        deletePage();
        mKey.clear();
    }
    Project *project = Project::instance();
    Page page;
    if (!page.openByKey(project, key) || !page.remove(project))
        return false;
    GlobalWebSiteRefresher::forceRefreshProjectElements(project, GlobalWebSiteRefresher::PagesKind, QStringList());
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
