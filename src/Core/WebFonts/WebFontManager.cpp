#include "WebFontManager.h"

#include "FontFamilyRenamer.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectScopedInstance.h"
#include "src/Core/Styles/ManagedListSnapshot.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Elements/GenerationHooks.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QIntValidator>
#include <QPointer>
#include <QSaveFile>

#include <memory>
#include <optional>
#include <vector>

namespace {

const char *const fileRootName = "SL5_WEBFONTS";
QPointer<WebFontManager> sInstance;

struct Document
{
    QString path;
    QByteArray bytes;
};

// Each document is written beside its file first, and the files are replaced only once every
// document is written: the font list and the styles never disagree on a font's name. committed
// counts the files replaced, in order, when one of them cannot be.
bool writeTogether(const QList<Document> &documents, QString *failedPath, QString *reason, int *committed)
{
    *committed = 0;
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const Document &document : documents) {
        *failedPath = document.path;
        const QString folder = QFileInfo(document.path).absolutePath();
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            *reason = FileUtils::folderCreationError(folder);
            return false;
        }
        auto file = std::make_unique<QSaveFile>(document.path);
        if (!file->open(QIODevice::WriteOnly)) {
            *reason = FileUtils::saveFileOpenError(*file);
            return false;
        }
        // A write that a full disk cuts short shows at the flush; the commit then gives the
        // system's reason and drops the file.
        if (file->write(document.bytes) != document.bytes.size() || !file->flush()) {
            FileUtils::commitSaveFile(*file, reason);
            return false;
        }
        files.push_back(std::move(file));
    }
    for (const auto &file : files) {
        *failedPath = file->fileName();
        if (!FileUtils::commitSaveFile(*file, reason))
            return false;
        ++*committed;
    }
    return true;
}

// The fonts renamed and deleted by a change of the list: a font still listed under another
// name was renamed; one gone, whose name no other font has, was deleted.
struct FontChanges
{
    QList<QPair<QString, QString>> renamed;
    QStringList deleted;
};

FontChanges fontChanges(const ManagedListSnapshot<WebFont> &before, const QList<WebFont *> &listed)
{
    QStringList names;
    for (const WebFont *font : listed)
        names << font->name();
    FontChanges changes;
    for (const auto &item : before.items()) {
        if (item.object && listed.contains(item.object)) {
            if (item.object->name() != item.name)
                changes.renamed << qMakePair(item.name, item.object->name());
        } else if (!names.contains(item.name)) {
            changes.deleted << item.name;
        }
    }
    return changes;
}

} // namespace

const QString WebFontManager::defaultWebFontName = QStringLiteral("Open Sans");
const QString WebFontManager::defaultFontFamily = QStringLiteral("Arial");
const QString WebFontManager::defaultFontSize = QStringLiteral("14");

WebFontManager::WebFontManager(Project *project, TextStyleManager::FileAccess access, QObject *parent)
    : MObject(parent)
    , mProject(project)
    , mAccess(access)
{
    const QString folder = project ? project->path(Project::ResourcesFolder) : QString();
    if (!folder.isEmpty())
        mPath = folder + QStringLiteral("webfonts.xml");
    if (!mPath.isEmpty() && QFile::exists(mPath))
        loadWebFonts();
    else
        createDefaultFont();
}

WebFontManager *WebFontManager::instance()
{
    return projectScopedInstance(sInstance);
}

const QMap<QString, QString> &WebFontManager::safeFonts()
{
    static const QMap<QString, QString> table = {
        {QStringLiteral("Arial"), QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif")},
        {QStringLiteral("Courier"), QStringLiteral("'Courier New', Courier, 'Liberation Mono', monospace")},
        {QStringLiteral("Georgia"), QStringLiteral("Georgia, 'DejaVu Serif', Norasi, serif")},
        {QStringLiteral("Impact"), QStringLiteral("Impact, 'Arial Black', sans-serif")},
        {QStringLiteral("Lucida"),
         QStringLiteral("'Lucida Sans', 'Lucida Grande', 'Lucida Sans Unicode', 'Luxi Sans', sans-serif")},
        {QStringLiteral("Monaco"),
         QStringLiteral("Monaco, 'DejaVu Sans Mono', 'Lucida Console', 'Andale Mono', monospace")},
        {QStringLiteral("Tahoma"), QStringLiteral("Tahoma, Geneva, Kalimati, sans-serif")},
        {QStringLiteral("Times"), QStringLiteral("'Times New Roman', Times, 'Liberation Serif', FreeSerif, serif")},
        {QStringLiteral("Trebuchet"), QStringLiteral("Trebuchet MS, Arial, Helvetica, sans-serif")},
        {QStringLiteral("Verdana"),
         QStringLiteral("Verdana, 'DejaVu Sans', 'Bitstream Vera Sans', Geneva, sans-serif")},
    };
    return table;
}

const QList<int> &WebFontManager::presetFontSizes()
{
    static const QList<int> sizes = {8, 10, 12, 14, 16, 18, 20, 25, 30, 40, 50};
    return sizes;
}

void WebFontManager::fillFontFamilyCombo(QComboBox *combo)
{
    if (!combo)
        return;
    const QMap<QString, QString> &fonts = safeFonts();
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        combo->addItem(QIcon(), it.key(), it.value());
    // Without an open project there are no web fonts to offer.
    if (!Project::instance()->isOpened())
        return;
    const QList<WebFont *> webFonts = instance()->fonts();
    if (webFonts.isEmpty())
        return;
    combo->insertSeparator(combo->count());
    for (const WebFont *font : webFonts)
        combo->addItem(QIcon(), font->name(), font->cssFontFamily());
}

void WebFontManager::fillFontSizeCombo(QComboBox *combo)
{
    if (!combo)
        return;
    combo->clear();
    combo->setEditable(true);
    combo->setValidator(new QIntValidator(6, 176, combo));
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const int size : presetFontSizes())
        combo->addItem(QIcon(), QString::number(size), size);
}

void WebFontManager::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("version"), mVersion);
    context->sync(QStringLiteral("styles"), mFonts);
}

QStringList WebFontManager::fontNames() const
{
    QStringList names;
    for (const WebFont *font : mFonts.list())
        names << font->name();
    return names;
}

WebFont *WebFontManager::fontByName(const QString &name) const
{
    for (WebFont *font : mFonts.list()) {
        if (font->name() == name)
            return font;
    }
    return nullptr;
}

void WebFontManager::addFont(WebFont *font)
{
    mFonts.append(font);
}

void WebFontManager::removeFont(WebFont *font)
{
    mFonts.remove(font);
}

QStringList WebFontManager::editorFontFamilies() const
{
    QStringList families = safeFonts().values();
    const QString firstStack = safeFonts().first();
    for (const WebFont *font : mFonts.list())
        families << HTMLUtils::cssFontFamilyName(font->name()) + QStringLiteral(", ") + firstStack;
    return families;
}

void WebFontManager::renderPreviews(const QSize &size)
{
    for (WebFont *font : mFonts.list())
        font->renderPreview(size);
}

bool WebFontManager::keepChange(const std::function<void()> &change, QString *error, QStringList *pagesNotWritten)
{
    if (pagesNotWritten)
        pagesNotWritten->clear();
    // The styles of this list's project: for the open project, those that its windows show.
    std::unique_ptr<TextStyleManager> ownStyles;
    TextStyleManager *styles = nullptr;
    if (mProject && mProject == Project::instance()) {
        styles = TextStyleManager::instance();
    } else if (mProject && mAccess == TextStyleManager::ReadWrite) {
        ownStyles = std::make_unique<TextStyleManager>(mProject);
        styles = ownStyles.get();
    }
    ManagedListSnapshot<WebFont> fontsBefore(mFonts);
    std::optional<ManagedListSnapshot<TextStyle>> stylesBefore;
    if (styles)
        stylesBefore.emplace(styles->mStyles);
    const int fontsVersion = mVersion;
    const int stylesVersion = styles ? styles->mVersion : 0;
    change();

    const FontChanges changes = fontChanges(fontsBefore, mFonts.list());
    bool stylesChanged = false;
    if (styles) {
        for (const auto &rename : changes.renamed)
            stylesChanged = styles->fontRenamed(rename.first, rename.second) || stylesChanged;
        for (const QString &name : changes.deleted)
            stylesChanged = styles->fontDeleted(name) || stylesChanged;
    }
    QString failedPath;
    QString reason;
    bool fontsReplaced = false;
    if (writeWithStyles(stylesChanged ? styles : nullptr, &failedPath, &reason, &fontsReplaced)) {
        GenerationHooks::removePublishedMarker(mProject);
        if (stylesChanged) {
            emit styles->modified();
            emit styles->fontRefreshed();
        }
        QStringList notWritten;
        for (const auto &rename : changes.renamed)
            notWritten += carryRename(rename.first, rename.second);
        notWritten.removeDuplicates();
        if (pagesNotWritten)
            *pagesNotWritten = notWritten;
        return true;
    }
    fontsBefore.restore();
    mVersion = fontsVersion;
    if (stylesBefore) {
        stylesBefore->restore();
        styles->mVersion = stylesVersion;
    }
    // The font list was replaced and the styles were not: the list goes back to what they match.
    if (fontsReplaced)
        save();
    if (error)
        *error = FileUtils::unwrittenFileText(failedPath, reason);
    return false;
}

bool WebFontManager::writeWithStyles(TextStyleManager *styles, QString *failedPath, QString *reason, bool *fontsReplaced)
{
    *fontsReplaced = false;
    *failedPath = mPath;
    *reason = unwritableReason();
    if (reason->isEmpty() && styles) {
        *failedPath = styles->filePath();
        *reason = styles->unwritableReason();
    }
    if (!reason->isEmpty())
        return false;
    QList<Document> documents{{mPath, nextDocument()}};
    if (styles)
        documents << Document{styles->filePath(), styles->nextDocument()};
    int committed = 0;
    if (writeTogether(documents, failedPath, reason, &committed))
        return true;
    SLLOG(LogFailure) << (*failedPath == mPath ? QStringLiteral("SL5::saving WebFonts failed : ")
                                               : QStringLiteral("SL5::saving styles failed : "))
                             + *reason;
    *fontsReplaced = committed > 0;
    return false;
}

QStringList WebFontManager::carryRename(const QString &oldName, const QString &newName)
{
    QStringList notWritten;
    const FontFamilyRenamer renamer(oldName, newName);
    if (!renamer.isRename())
        return notWritten;
    renamer.renameInPages(mProject, &notWritten);
    emit fontRenamed(oldName, newName);
    return notWritten;
}

bool WebFontManager::loadWebFonts()
{
    QString err;
    if (load(mPath, QString::fromLatin1(fileRootName), &err))
        return true;
    SLLOG(LogFailure) << QStringLiteral("SL5::opening webFonts failed : ") + err;
    if (mAccess == TextStyleManager::ReadWrite)
        TextStyleManager::setUnreadableFileAside(mPath);
    return false;
}

bool WebFontManager::save(QString *error)
{
    QString reason = unwritableReason();
    if (reason.isEmpty()) {
        ++mVersion;
        if (MObject::save(mPath, QString::fromLatin1(fileRootName), &reason)) {
            // The site's font sheet differs from the published one.
            GenerationHooks::removePublishedMarker(mProject);
            return true;
        }
        SLLOG(LogFailure) << QStringLiteral("SL5::saving WebFonts failed : ") + reason;
    }
    if (error)
        *error = reason;
    return false;
}

QString WebFontManager::unwritableReason() const
{
    if (mPath.isEmpty())
        return tr("no project is open");
    return mAccess == TextStyleManager::ReadOnly ? tr("the web fonts are only read here") : QString();
}

QByteArray WebFontManager::nextDocument()
{
    ++mVersion;
    return toString(QString::fromLatin1(fileRootName)).toUtf8();
}

void WebFontManager::createDefaultFont()
{
    auto *font = new WebFont;
    font->setName(QStringLiteral("Open Sans"));
    font->setVariants(true, true);
    addFont(font);
}

QString WebFontManager::css(bool withScheme) const
{
    return css(imports(withScheme));
}

QList<WebFontManager::FontImport> WebFontManager::imports(bool withScheme) const
{
    QList<FontImport> list;
    for (const WebFont *font : mFonts.list())
        list << FontImport{font->name(), font->cssUrl(withScheme)};
    return list;
}

QString WebFontManager::css(const QList<FontImport> &imports)
{
    GFontInfos catalogue;
    catalogue.load();
    QString text;
    for (const FontImport &font : imports) {
        if (catalogue.findFamily(font.family).isEmpty())
            continue;
        text += QStringLiteral("@import url(\"") + font.url + QStringLiteral("\");\n");
    }
    return text + QStringLiteral("body{font-family: ") + safeFonts().first() + QStringLiteral(";}\n");
}
