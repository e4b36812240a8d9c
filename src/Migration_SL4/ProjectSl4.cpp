/*
 * Reads one site of the older format and writes its server, resources, albums and pages into the
 * open project. loadProjectSettings has to come first, since languageEntries depends on the
 * languages it settles; importResources has to precede importPages, since importImage uses the
 * file names it records. importPage builds each page in memory, hands its objects to
 * importRichText and importImage, and saves it. Failures of single files are noted in mInfos and
 * the work goes on.
 */
#include "ProjectSl4.h"

#include "ImportedPageLayout.h"
#include "MigrationXmlHelper.h"
#include "TolvHtmlParserForDynamicHtml.h"

#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "platform/log/Log.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationItem.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QString kSiteSubFolder = QStringLiteral("web_sites/site_1/");
const QString kVal = QStringLiteral("val");
// The screen size whose weights are added up when a row is filled. A row has 12 columns, so four
// components of weight 3 fill it.
const int kLargeScreen = 3;
const int kColumns = 12;
const int kImportedWeight = 3;

// Server fields are protected members of the transfer library's settings; the connection editor
// of the wallet sets them the same way.
class ImportedFtpSettings : public FTPSettingsSerializable
{
public:
    // Starts from a copy, so a field that the older file does not give keeps the value of the
    // base.
    explicit ImportedFtpSettings(const FTPSettingsSerializable &base)
        : FTPSettingsSerializable(base)
    {
    }
    // These accessors return references so that the read helpers can write straight into the
    // fields; a helper that finds no value leaves the field alone.
    Protocol &protocol() { return mProtocol; }
    QString &host() { return mHost; }
    int &port() { return mPort; }
    bool &passiveMode() { return mPassiveMode; }
    QString &user() { return mUser; }
    QString &ftpFolder() { return mFtpFolder; }
    QString &publicUrl() { return mPublicUrl; }
    void dropPassword() { mPassword.setNeedsReentry(); }
};

// Every other code, including the -1 that stands for a missing value, gives plain FTP.
FTPSettings::Protocol protocolOf(int code)
{
    switch (code) {
    case 2:
        return FTPSettings::FTPS_EXPLICIT;
    case 3:
        return FTPSettings::FTPS_IMPLICIT;
    case 4:
        return FTPSettings::SFTP;
    default:
        return FTPSettings::FTP;
    }
}

QString baseOf(const QString &fileName)
{
    // Cuts at the first dot: "home.wpml" gives "home", and "home.v2.wpml" gives "home" as well.
    return fileName.section(QLatin1Char('.'), 0, 0);
}

// The older name carries its extension, which the generator adds itself; the page's file name
// holds only letters, digits, "-" and "_".
QString htmlNameOf(const QString &virtualName)
{
    // Only the last extension goes: "my page.v2.html" becomes "my page.v2" and then "my_page_v2".
    const int dot = virtualName.lastIndexOf(QLatin1Char('.'));
    QString name = StringUtils::removeAccents(dot < 0 ? virtualName : virtualName.left(dot));
    for (QChar &c : name) {
        // The limit of 128 is needed because isLetterOrNumber also accepts letters of other
        // scripts.
        const bool kept = c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'));
        if (!kept)
            c = QLatin1Char('_');
    }
    return name;
}

// The template and the footer that a page file names, in that order.
QStringList subPagesNamedBy(const QDomElement &page)
{
    QStringList names;
    const QDomElement background = MigrationXmlHelper::firstElement(page, QStringLiteral("bk_properties"));
    for (const QString &key : {QStringLiteral("template_name"), QStringLiteral("page_footer")}) {
        // Declared inside the loop, so a page without a footer does not repeat the template's
        // name. A page without bk_properties gives an empty list.
        QString name;
        MigrationXmlHelper::readString(background, key, &name);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// An entry as the wallet lists it: its name, then the connection when it has a name.
QString walletLine(const ServerSettings &settings)
{
    if (settings.name().isEmpty())
        return settings.connexionLabel();
    return settings.name() + QStringLiteral(" - ") + settings.connexionLabel();
}

} // namespace

ProjectSl4::ProjectSl4(const QString &root, Project *project, const QString &siteName)
    : mProject(project)
    , mSiteName(siteName)
{
    // cleanPath drops a trailing slash, so the root ends with exactly one; the folders below are
    // made by plain joining and rely on it.
    mRoot = QDir::cleanPath(root) + QLatin1Char('/');
    mRootCopy = mRoot;
    mPagesFolder = mRoot + QStringLiteral("web_pages/");
    mResourcesFolder = mRoot + QStringLiteral("resources/");
    mImagesFolder = mResourcesFolder + QStringLiteral("images/");
    // "/old/shop/web_sites/site_1/" gives "/old/shop/". A root without that tail is its own
    // project folder, and the server file is then looked for beside web_project.xml.
    mProjectFolder = mRoot.endsWith(kSiteSubFolder) ? mRoot.chopped(kSiteSubFolder.size()) : mRoot;
}

// The report names a file relative to the older project's folder:
// "/old/shop/web_sites/site_1/resources/a.pdf" is shown from "web_sites" on. For a zip this also
// keeps the temporary folder out of the report.
void ProjectSl4::noteUncopied(const QString &path, const QString &reason)
{
    QString name = QDir::cleanPath(path);
    if (name.startsWith(mProjectFolder))
        name = name.mid(mProjectFolder.size());
    mInfos.uncopied_files << QDir::toNativeSeparators(name) + QStringLiteral(": ") + reason;
}

QDomElement ProjectSl4::openXml(const QString &path)
{
    QString refusal;
    const QDomElement root = MigrationXmlHelper::openXmlDom(path, &refusal);
    // Empty both on success and when the file is absent; an absent file comes back as a null
    // element and is not reported.
    if (refusal.isEmpty())
        return root;
    QString name = QDir::cleanPath(path);
    if (name.startsWith(mProjectFolder))
        name = name.mid(mProjectFolder.size());
    const QString line = QDir::toNativeSeparators(name) + QStringLiteral(": ") + refusal;
    // A page file is opened by the galleries, by the search for sub-pages and by its own import;
    // the check keeps its reason to one line.
    if (!mInfos.unread_files.contains(line))
        mInfos.unread_files << line;
    return root;
}

// Everything is checked before the project is changed. When this returns false with mErrorText
// empty, the settings file itself was at fault and the caller words the message.
bool ProjectSl4::loadProjectSettings()
{
    const QDomElement root = openXml(mRootCopy + QStringLiteral("web_project.xml"));
    if (root.isNull())
        return false;
    const QDomElement multi = MigrationXmlHelper::firstElement(root, QStringLiteral("multilanguage"));
    bool multiLang = false;
    // A settings file without a readable language switch is refused, because the pages could not
    // be converted without knowing it.
    if (!MigrationXmlHelper::readBool(multi, QStringLiteral("support_multilanguage"), &multiLang))
        return false;
    QStringList oldLangs;
    if (multiLang) {
        const QDomElement langs = MigrationXmlHelper::firstElement(multi, QStringLiteral("languages"));
        for (const QDomElement &object : MigrationXmlHelper::objects(langs))
            oldLangs << object.attribute(kVal);
    }

    ProjectLocalizationProperties *localization = mProject->localizationProperties();
    // An empty project takes over the site's languages. One with content has to have the same
    // languages already, since its pages depend on them.
    if (!isCurrentProjectEmpty()) {
        QStringList projectLangs;
        for (const ProjectLocalizationItem *item : localization->definitions())
            projectLangs << item->code();
        // Both directions are compared, because either side may have a language the other lacks: a
        // project with fr and en against a site with fr and de fails on both en and de. A site
        // with one language leaves oldLangs empty, so it fails against each language of a
        // multilingual project.
        bool mismatch = multiLang && !localization->isMultiLangEnabled();
        if (localization->isMultiLangEnabled() && !projectLangs.isEmpty()) {
            for (const QString &code : projectLangs)
                mismatch = mismatch || !oldLangs.contains(code);
            for (const QString &code : oldLangs)
                mismatch = mismatch || !projectLangs.contains(code);
        }
        if (mismatch) {
            mErrorText = tr("Mismatch SL4 project and current project (multilang support)");
            return false;
        }
    }

    const auto change = [localization, multiLang, &oldLangs] {
        localization->setMultiLangEnabled(multiLang);
        if (!multiLang)
            return;
        // The loop walks its own copy of the list, because removeLang takes entries out of the
        // original.
        const QList<ProjectLocalizationItem *> current = localization->definitions();
        for (const ProjectLocalizationItem *item : current)
            localization->removeLang(item->code());
        // The older file gives only a code for each language, so it serves for both arguments.
        for (const QString &code : oldLangs)
            localization->addLang(code, code);
    };
    // The pages are converted to these languages: a project that keeps the others would not
    // publish them.
    if (!mProject->changeProject(change, {}, &mErrorText))
        return false;
    // Set only after the project accepted the change, so the page import never works with
    // languages that the project refused.
    mMultiLang = multiLang;
    const QList<ProjectLocalizationItem *> definitions = localization->definitions();
    // The first language of the project stands in for texts that carry no language code.
    mDefaultLang = definitions.isEmpty() ? QString() : definitions.first()->code();
    return true;
}

// Tells whether the project may still change its languages: it has no page, or a single one with
// nothing in the first row of its first container. Further rows and containers are not looked at.
bool ProjectSl4::isCurrentProjectEmpty() const
{
    const QStringList keys = mProject->pageKeys();
    if (keys.isEmpty())
        return true;
    if (keys.size() > 1)
        return false;
    Page page;
    // A page that cannot be opened counts as content, so the languages of such a project are not
    // replaced.
    if (!page.openByKey(mProject, keys.first()))
        return false;
    const QList<DataContainer *> containers = page.layout()->containers();
    if (containers.isEmpty())
        return true;
    const QList<DataRowCommon *> rows = containers.first()->rows();
    if (rows.isEmpty())
        return true;
    const auto *row = qobject_cast<const DataRow *>(rows.first());
    // A first row of another kind than DataRow counts as empty too.
    return !row || row->elements().isEmpty();
}

// False means only that no settings file could be read. A server already known or not saved still
// returns true, and server_outcome tells which it was.
bool ProjectSl4::importFtpSettings()
{
    SLLOG(LogInfo) << QStringLiteral("importFtpSettings") << mRoot;
    const QString &siteFolder = mProjectFolder;
    // user.xml wins whenever it exists, even if it then cannot be read; the other file is tried
    // only in its absence.
    QString file = siteFolder + QStringLiteral("user.xml");
    if (!QFileInfo::exists(file))
        file = siteFolder + QStringLiteral("connexion_settings.xml");
    QDomElement root = openXml(file);
    if (root.isNull())
        return false;
    // Reading from this block alone keeps the same keys elsewhere in the file from breaking the
    // rule of one match.
    const QDomElement custom = MigrationXmlHelper::firstElement(root, QStringLiteral("custom_connexion_settings"));
    if (!custom.isNull())
        root = custom;

    // Default publication settings are the base, so values missing in the older file stay at their
    // defaults.
    ServerSettings server = PublicationSettings().serverSettings();
    ImportedFtpSettings ftp(server.ftpSettings());
    const QDomElement ftpElement = MigrationXmlHelper::firstElement(root, QStringLiteral("ftp_settings"));
    int code = -1;
    MigrationXmlHelper::readInt(ftpElement, QStringLiteral("vfs_protocol"), &code);
    ftp.protocol() = protocolOf(code);
    MigrationXmlHelper::readString(ftpElement, QStringLiteral("host"), &ftp.host());
    MigrationXmlHelper::readInt(ftpElement, QStringLiteral("port"), &ftp.port());
    MigrationXmlHelper::readBool(ftpElement, QStringLiteral("passive_mode"), &ftp.passiveMode());
    MigrationXmlHelper::readString(ftpElement, QStringLiteral("login"), &ftp.user());
    MigrationXmlHelper::readString(ftpElement, QStringLiteral("path"), &ftp.ftpFolder());
    MigrationXmlHelper::readString(root, QStringLiteral("internet_adress"), &ftp.publicUrl());
    // The older passwords are enciphered under a cipher this program does not have: they are
    // neither kept nor logged, and the user enters them again in the wallet.
    ftp.dropPassword();
    server.setFtpSettings(ftp);

    SQLSettings sql = server.sqlSettings();
    const QDomElement sqlElement = MigrationXmlHelper::firstElement(root, QStringLiteral("sql_settings"));
    // Shared by the three text reads below; each setter runs only after its own read succeeded, so
    // no value is carried from one field to the next.
    QString text;
    if (MigrationXmlHelper::readString(sqlElement, QStringLiteral("sql_host"), &text))
        sql.setHost(text);
    int port = 0;
    if (MigrationXmlHelper::readInt(sqlElement, QStringLiteral("sql_port"), &port))
        sql.setPort(port);
    if (MigrationXmlHelper::readString(sqlElement, QStringLiteral("sql_database"), &text))
        sql.setDatabaseName(text);
    if (MigrationXmlHelper::readString(sqlElement, QStringLiteral("sql_login"), &text))
        sql.setUser(text);
    sql.setPasswordNeedsReentry();
    server.setSqlSettings(sql);

    // The user's own entry of the same server keeps its name and passwords.
    ConnexionWalletManager wallet;
    // Taken once all fields are in place, since it is compared with the wallet's entries and then
    // used again to fetch the entry just added.
    const QString hash = server.hashSettings();
    if (wallet.containsHash(hash)) {
        mInfos.server_outcome = MigrationInfos::ServerAlreadyInWallet;
        mInfos.server_label = walletLine(wallet.settingsOfHash(hash));
        return true;
    }
    const QString name = QStringLiteral("Import SL4 ") + mSiteName;
    if (!wallet.insertNewSettings(server, name, &mInfos.server_error)) {
        // The wallet has no entry to show in this case, so the label comes from the server read
        // here. The reason is already in server_error.
        mInfos.server_outcome = MigrationInfos::ServerNotSaved;
        mInfos.server_label = server.connexionLabel();
        return true;
    }
    SLLOG(LogInfo) << QStringLiteral("server_settings  written");
    mInfos.conn_settings = true;
    mInfos.server_outcome = MigrationInfos::ServerAdded;
    mInfos.server_label = walletLine(wallet.settingsOfHash(hash));
    return true;
}

// Copies the files of one older resource folder into target. A file whose content the project
// already knows is not copied, and one whose name is taken gets a new name.
bool ProjectSl4::importResources(const QString &virtualDirFile, const QString &subFolder, const QString &target)
{
    // Each copy below makes the folder, and records why it could not.
    QHash<QString, QString> knownSha1;
    QStringList targetNames;
    const QFileInfoList existing = QDir(target).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : existing) {
        VFileData data;
        // Only a file with a side file that holds a SHA-1 can be recognised by its content. Any
        // other still takes up its name, so an older file of the same name is stored under a new
        // one.
        if (QFileInfo::exists(VFileData::vdataFilePath(info.filePath())) && data.readFile(info.filePath())
            && !data.sha1.isEmpty())
            knownSha1.insert(data.sha1, info.fileName());
        targetNames << info.fileName();
    }

    const QString source = mResourcesFolder + subFolder;
    // Image components name the older images: they follow a picture that the project holds
    // under another name.
    const bool images = QDir::cleanPath(source) == QDir::cleanPath(mImagesFolder);
    QMap<QString, QDomElement> virtualDir;
    readVirtualDirectory(source + virtualDirFile, virtualDir);

    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        const QString fileName = info.fileName();
        // Names starting with "$" are the older format's own lists, such as the virtual directory
        // read above, and not resources.
        if (fileName.startsWith(QLatin1Char('$')))
            continue;
        const QString sha1 = FileUtils::sha1(info.filePath());
        // Compared with what target held before this call; files copied by the loop itself are not
        // added to the known ones.
        if (knownSha1.contains(sha1)) {
            if (images)
                mImageNames.insert(fileName, knownSha1.value(sha1));
            continue;
        }
        QString newName = fileName;
        if (targetNames.contains(newName)) {
            // Splits at the first dot, so "site.tar.gz" gives "site" and "tar.gz", and the number
            // goes between the two.
            const int dot = fileName.indexOf(QLatin1Char('.'));
            const QString base = dot < 0 ? fileName : fileName.left(dot);
            const QString rest = dot < 0 ? QString() : fileName.mid(dot + 1);
            newName = StringUtils::findNoExistantName(targetNames, base, QStringLiteral("(%1)"), rest);
        }
        QString reason;
        // A failed copy records no new name, so an image component that uses this picture keeps
        // the older name.
        if (!FileUtils::forceCopy(info.filePath(), target + newName, &reason)) {
            noteUncopied(info.filePath(), reason);
            continue;
        }
        // A later file of the import never lands on one written before it.
        targetNames << newName;
        // Recorded for unchanged names as well; importImage falls back on the older name for those
        // not in the map.
        if (images)
            mImageNames.insert(fileName, newName);
        ++mInfos.res_count;
        SLLOG(LogInfo) << QStringLiteral("import ") + fileName;
        if (newName != fileName)
            SLLOG(LogInfo) << QStringLiteral("new name = ") + newName;
        // A file that the older list does not mention is copied and counted but gets no side file.
        if (!virtualDir.contains(fileName))
            continue;
        QString folder;
        // Without a path the file goes directly under "SL4/" in the tree.
        MigrationXmlHelper::readString(virtualDir.value(fileName), QStringLiteral("v_path"), &folder);
        QString sideError;
        // The SHA-1 written here is what a later import reads at its start to recognise the file.
        // A failure costs only this information: the copy stays and remains counted.
        if (!VFileData(newName, QStringLiteral("SL4/") + folder, newName, sha1).writeFile(target + newName, &sideError))
            mInfos.unwritten_files << FileUtils::unwrittenFileText(VFileData::vdataFilePath(target + newName), sideError);
    }
    return true;
}

// Albums are described only inside pages, so every page file is searched for album objects and
// each album found becomes a folder of the project.
bool ProjectSl4::importGalleries()
{
    const QString albums = mProject->path(Project::AlbumsFolder);
    for (const QString &pageFile : pageFiles()) {
        const QDomElement root = openXml(mPagesFolder + pageFile);
        if (root.isNull())
            continue;
        for (const QDomElement &object : MigrationXmlHelper::objects(root)) {
            if (object.attribute(QStringLiteral("type")) != QLatin1String("TolvDataPhotoAlbum"))
                continue;
            QString folder;
            MigrationXmlHelper::readString(object, QStringLiteral("folder"), &folder);
            // Exactly two parts are accepted: "albums/12" and "/albums/12/" both give
            // "p_album_sl4_12", while "12" alone is passed over.
            const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (parts.size() != 2)
                continue;
            const QString name = QStringLiteral("p_album_sl4_") + parts.at(1);
            const QString key = name + QLatin1Char('/');
            const QString joined = Project::joinKey(albums, name);
            const QString albumFolder = joined + QLatin1Char('/');
            // An existing folder is left alone, whether it comes from an earlier import or from
            // another page that shows the same album. An empty joined path offers no place to
            // write.
            if (joined.isEmpty() || QFileInfo::exists(albumFolder))
                continue;
            // Counted before the photos are copied, so an album whose photos all fail still
            // appears in the count.
            ++mInfos.gallery_count;
            QDir().mkpath(albumFolder);
            QString reason;
            if (!VFileData(key, QStringLiteral("album_SL4/"), key, QString()).writeFile(albumFolder, &reason))
                mInfos.unwritten_files << FileUtils::unwrittenFileText(VFileData::vdataFilePath(albumFolder), reason);

            const QDomElement images = MigrationXmlHelper::firstElement(object, QStringLiteral("images"));
            for (const QDomElement &image : MigrationXmlHelper::objects(images)) {
                QString imageName;
                if (!MigrationXmlHelper::readString(image, QStringLiteral("img_name"), &imageName))
                    continue;
                // The name comes from the older file and is joined to the images folder below, so
                // it has to be a key that stays inside.
                if (!Project::isSafeKey(imageName)) {
                    SLLOG(LogFailure) << QStringLiteral("album image outside the images folder skipped:")
                                      << imageName;
                    continue;
                }
                // The album keeps its photos flat: "summer/a.jpg" is read from that subfolder and
                // stored as "a.jpg".
                const QString fileName = QFileInfo(imageName).fileName();
                const QString photo = QFileInfo(mImagesFolder + imageName).absoluteFilePath();
                QString reason;
                if (!FileUtils::forceCopy(photo, albumFolder + fileName, &reason)) {
                    noteUncopied(photo, reason);
                    continue;
                }
                SLLOG(LogProjectFailure) << QStringLiteral("Copy img of gallery :") + fileName;
                ++mInfos.gallery_images_count;
            }
        }
    }
    return true;
}

QStringList ProjectSl4::pageFiles() const
{
    // The order is whatever the file system gives, so importPages must not depend on it.
    return QDir(mPagesFolder).entryList({QStringLiteral("*.wpml")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
}

void ProjectSl4::readVirtualDirectory(const QString &file, QMap<QString, QDomElement> &map)
{
    // Cleared before the file is opened, so an absent or unreadable list leaves an empty map and
    // no entries of an earlier read.
    map.clear();
    const QDomElement root = openXml(file);
    if (root.isNull())
        return;
    for (const QDomElement &object : MigrationXmlHelper::objects(root)) {
        QString name;
        MigrationXmlHelper::readString(object, QStringLiteral("name"), &name);
        // When two objects have the same name, the later one replaces the earlier.
        map.insert(name, object);
    }
}

bool ProjectSl4::importPages()
{
    // Both lists have to be read before the first importPage, which takes titles and folders from
    // them.
    readVirtualDirectory(mPagesFolder + QStringLiteral("$virtual_dir_vdir_pages.xml"), mPages);
    readVirtualDirectory(mPagesFolder + QStringLiteral("$virtual_dir_vdir_templates.xml"), mTemplates);
    const QStringList files = pageFiles();
    // A page file that a page names as its template or footer is a sub-page, whether the folder
    // lists it before or after that page.
    QSet<QString> named;
    for (const QString &name : files) {
        for (const QString &subPage : subPagesNamedBy(openXml(mPagesFolder + name)))
            named.insert(subPage);
    }
    // Pages go first and bring in the sub-pages they name. If home.wpml names base.wpml as its
    // template, base is imported during home and the second loop finds it already done.
    for (const QString &name : files) {
        if (!named.contains(name))
            (void)importPage(name, false); // records its failure in the report
    }
    // Those that only name one another still come in, as sub-pages.
    for (const QString &name : files) {
        if (named.contains(name))
            (void)importPage(name, true); // records its failure in the report
    }
    return true;
}

// Imports one page file, and before its content the sub-pages it names. True does not promise a
// new page: it is also returned when the target already exists or when saving failed, which is
// noted in unsaved_pages.
bool ProjectSl4::importPage(const QString &name, bool isTemplate)
{
    if (mImportedPages.contains(name))
        return false;
    // Entered before anything is read, so two pages that name each other end the recursion: the
    // second call for the same name returns at once.
    mImportedPages.insert(name);
    // Page files lie directly in the pages folder; a name read from a page that reaches
    // elsewhere is not one of them.
    if (!Project::isSafeKey(name) || name.contains(QLatin1Char('/'))) {
        SLLOG(LogFailure) << QStringLiteral("page outside the pages folder skipped:") << name;
        return false;
    }
    // "home.wpml" is stored as "sl4_home.xml"; isTemplate chooses between the folders of pages and
    // sub-pages.
    const QString targetName = QStringLiteral("sl4_") + baseOf(name) + QStringLiteral(".xml");
    const QString key = (isTemplate ? Page::subPagesFolderName() : Page::pagesFolderName()) + targetName;
    const QString target = mProject->keyPath(Project::ElementsFolder, key);
    if (target.isEmpty())
        return false;

    // Used when the older list does not mention the page: "home.wpml" gets the title "Page home"
    // in the folder "SL4/".
    QString title = QStringLiteral("Page ") + baseOf(name);
    QString folder = QStringLiteral("SL4/");
    const QMap<QString, QDomElement> &virtualDir = isTemplate ? mTemplates : mPages;
    if (virtualDir.contains(name)) {
        const QDomElement entry = virtualDir.value(name);
        title.clear();
        QString path;
        MigrationXmlHelper::readString(entry, QStringLiteral("v_name"), &title);
        MigrationXmlHelper::readString(entry, QStringLiteral("v_path"), &path);
        folder += path;
    }
    // A page from an earlier import is kept with any changes made since, and is not counted again.
    if (QFileInfo::exists(target))
        return true;

    Page page;
    auto *container = new DataContainer;
    page.layout()->containerList().append(container);
    // Starts with one empty row. The language flag is replaced below when the page file gives one
    // and otherwise stays false.
    ImportedPageLayout layout(false, container->addRow(), container);

    const QDomElement root = openXml(mPagesFolder + name);
    if (!root.isNull()) {
        // importPage calls itself for sub-pages, and each call points mCurrentPage at its own
        // page. Putting the previous one back lets the outer page go on with its own objects
        // afterwards.
        Page *previous = mCurrentPage;
        mCurrentPage = &page;
        const QDomElement multi = MigrationXmlHelper::firstElement(root, QStringLiteral("multilanguage"));
        MigrationXmlHelper::readBool(multi, QStringLiteral("multilanguage_support"), &layout.multiLang);
        // On a page without languages the single entry already carries the project's default
        // language, so lang below is not left as the empty code of the file.
        for (const QDomElement &entry : languageEntries(root, layout.multiLang, QStringLiteral("lang_dependant_data"))) {
            QString lang, webTitle, description, keywords;
            MigrationXmlHelper::readString(entry, QStringLiteral("lang"), &lang);
            MigrationXmlHelper::readString(entry, QStringLiteral("web_title"), &webTitle);
            MigrationXmlHelper::readString(entry, QStringLiteral("web_description"), &description);
            MigrationXmlHelper::readString(entry, QStringLiteral("web_keywords"), &keywords);
            auto *infos = qobject_cast<PageLocalizedInfos *>(page.localizationProperties()->getLangData(lang, true));
            if (!infos)
                continue;
            infos->setTitle(webTitle);
            infos->setDescription(description);
            infos->setKeywords(keywords);
        }
        PageProperties *properties = page.properties();
        QString htmlName;
        // Without exactly one virtual_name the page keeps the file name it was created with.
        if (MigrationXmlHelper::readString(root, QStringLiteral("virtual_name"), &htmlName))
            properties->setHtmlFilename(htmlNameOf(htmlName));
        // Shared by both reads; each setter runs only when its own read succeeded.
        bool flag = false;
        if (MigrationXmlHelper::readBool(root, QStringLiteral("under_construction"), &flag))
            properties->setUnderConstruction(flag);
        if (MigrationXmlHelper::readBool(root, QStringLiteral("ignored_by_sitemap"), &flag))
            properties->setIgnoreSearchEngine(flag);

        for (const QString &subPage : subPagesNamedBy(root))
            (void)importPage(subPage, true); // records its failure in the report
        // Objects come in document order, which decides their place in the rows. Types other than
        // these two add nothing to the page; album objects are dealt with by importGalleries.
        for (const QDomElement &object : MigrationXmlHelper::objects(root)) {
            const QString type = object.attribute(QStringLiteral("type"));
            if (type == QLatin1String("TolvDataRichText"))
                importRichText(object, layout);
            else if (type == QLatin1String("TolvDataImage"))
                importImage(object, layout);
        }
        mCurrentPage = previous;
    }

    // The components were appended straight to the element lists, so the parents are brought up to
    // date once all are in and before the page is saved.
    page.layout()->updateChildrenParent(true);
    QString error;
    if (!FileUtils::old::forceDirectoryCreationForAFile(target) || !page.save(target, QString(), &error)) {
        SLLOG(LogProjectFailure) << QStringLiteral("ProjectSl4::importPage") << error;
        // The name alone is reported when no reason is known, as when the folder could not be
        // made.
        mInfos.unsaved_pages << (error.isEmpty() ? name : name + QStringLiteral(": ") + error);
        return true;
    }
    if (isTemplate)
        ++mInfos.template_count;
    else
        ++mInfos.page_count;
    QString reason;
    // The title and the tree folder live in the side file, so a failure here leaves a valid page
    // that stays counted.
    if (!VFileData(targetName, folder, title, QString()).writeFile(target, &reason))
        mInfos.unwritten_files << FileUtils::unwrittenFileText(VFileData::vdataFilePath(target), reason);
    return true;
}

// Picks the language entries that apply to an element. With entries "", "fr" and "en", a
// multilingual page gives fr and en; otherwise only the unnamed entry is returned, under the
// project's default language.
QList<QDomElement> ProjectSl4::languageEntries(const QDomElement &element, bool pageMultiLang,
                                               const QString &tag) const
{
    // Both sides have to be multilingual: a page with languages in a project without them uses its
    // unnamed entries.
    const bool multi = mMultiLang && pageMultiLang;
    QList<QDomElement> entries;
    const QDomElement container = MigrationXmlHelper::firstElement(element, tag);
    for (const QDomElement &object : MigrationXmlHelper::objects(container)) {
        QString lang;
        if (!MigrationXmlHelper::readString(object, QStringLiteral("lang"), &lang))
            continue;
        // Keeps an entry only if it has a language code exactly when codes are wanted.
        if (multi != !lang.isEmpty())
            continue;
        if (!multi) {
            // Later reads of the entry give the project's default language.
            QDomElement langElement = MigrationXmlHelper::firstElement(object, QStringLiteral("lang"));
            // DOM elements share their nodes, so this changes the opened document itself. A second
            // call for the same tag would then see a language code and skip the entry, so each tag
            // is read once per opened document.
            langElement.setAttribute(kVal, mDefaultLang);
        }
        entries << object;
    }
    return entries;
}

// Makes one text component for each language entry, so a text in fr and en becomes two components
// that each hold one language.
bool ProjectSl4::importRichText(const QDomElement &object, ImportedPageLayout &layout)
{
    if (!mCurrentPage)
        return false;
    for (const QDomElement &entry : languageEntries(object, layout.multiLang, QStringLiteral("lang_datas"))) {
        QString lang, text;
        MigrationXmlHelper::readString(entry, QStringLiteral("lang"), &lang);
        MigrationXmlHelper::readString(entry, QStringLiteral("text"), &text);
        TolvHtmlParserForDynamicHtml parser(text);
        // A text that does not parse is left out alone; the other languages still come in.
        if (!parser.parse())
            continue;
        auto *component = new DataCompText;
        if (auto *data = qobject_cast<LocalizedDataText *>(component->getOrCreateLangData(lang, true))) {
            data->setLangCode(lang);
            data->setHtml(parser.output());
        }
        addComponent(layout, component);
    }
    return true;
}

bool ProjectSl4::importImage(const QDomElement &object, ImportedPageLayout &layout)
{
    if (!mCurrentPage)
        return false;
    // Both pictures are looked up inside this block, so "img" elements elsewhere in the object are
    // not taken for them.
    const QDomElement rollOver = MigrationXmlHelper::firstElement(object, QStringLiteral("roll_over"));
    const auto refOf = [&rollOver](const QString &tag) {
        QString ref;
        const QDomElement img = MigrationXmlHelper::firstElement(rollOver, tag);
        if (!img.isNull())
            MigrationXmlHelper::readString(img, QStringLiteral("ref"), &ref);
        return ref;
    };
    const QString image = refOf(QStringLiteral("img"));
    const QString over = refOf(QStringLiteral("img_over"));
    auto *component = new DataCompImage;
    // If importResources stored "a.png" as "b.png", or found the same picture already there under
    // that name, the key becomes "sl_images/b.png". A name not in the map is used as it stands.
    if (!image.isEmpty())
        component->images()->normal()->setKey(QStringLiteral("sl_images/") + mImageNames.value(image, image));
    if (!over.isEmpty())
        component->images()->over()->setKey(QStringLiteral("sl_images/") + mImageNames.value(over, over));
    // Added even when no picture is named, so the component keeps its place among the others.
    addComponent(layout, component);
    return true;
}

// Puts a component at the end of the current row or starts a new one. Four components of weight 3
// use up the 12 columns, so the fifth finds nothing left and opens the next row.
void ProjectSl4::addComponent(ImportedPageLayout &layout, DataComponent *component)
{
    int used = 0;
    for (DataRowElement *element : layout.row->elements()) {
        // Elements that are not a DataBloc have no weight and count as 0.
        if (auto *bloc = qobject_cast<DataBloc *>(element))
            used += bloc->weight(kLargeScreen);
    }
    const int rest = kColumns - used;
    int weight = kImportedWeight;
    // The layout is passed by reference, so the new row also becomes the current one for the
    // components that follow.
    if (rest < kImportedWeight)
        layout.row = layout.container->addRow();
    else if (rest < 2 * kImportedWeight)
        weight = rest;
    component->blocBootstrapProperties()->setAllWeights(weight);
    // These are the hidden flags, so four times false means that the component is hidden on none
    // of the four screen sizes.
    const bool visible[4] = {false, false, false, false};
    component->visibilityProperties()->setHiddenFlags(visible);
    // The weights are set by now, so the next call adds this component to the used columns
    // correctly.
    layout.row->elementList().append(component);
}
