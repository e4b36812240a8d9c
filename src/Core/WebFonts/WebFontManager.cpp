/*
 * Keeps a project's list of web fonts in step with the text styles and pages that use them, and
 * turns that list into CSS. A change goes through keepChange(), which snapshots both lists, runs
 * the change, works out renames and deletions by comparing, and hands the new documents to
 * JointWrite. JointWrite leaves a record on disk while files and pages are being changed. If the
 * process dies in between, finishInterruptedChange() reads that record and completes or reverses
 * the work, so it has to run before the lists are loaded. The remaining functions load the list,
 * fill combo boxes and build the style sheet.
 */
#include "WebFontManager.h"

#include "FontFamilyRenamer.h"
#include "MObject/MObjectContext.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectScopedInstance.h"
#include "src/Core/Styles/ManagedListSnapshot.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Elements/GenerationHooks.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// Root element name given to load(), save() and nextDocument() alike; a document written under
// another name would not match what loadWebFonts() asks for.
const char *const fileRootName = "SL5_WEBFONTS";
// A QPointer turns null by itself when the manager is deleted, so no dangling address stays here
// after that.
QPointer<WebFontManager> sInstance;

// One file of a joint write: its final path and the complete new content, held in memory before
// anything touches the disk.
struct Document
{
    QString path;
    QByteArray bytes;
};

using Renames = QList<QPair<QString, QString>>;

// Returned by reference so that setStepHook() can assign through it. The function is empty until
// then, and reachStep() does nothing.
std::function<void(const char *)> &stepHook()
{
    static std::function<void(const char *)> hook;
    return hook;
}

void reachStep(const char *step)
{
    if (stepHook())
        stepHook()(step);
}

// Takes the error number as an argument because errno can be overwritten by any later library
// call. strerror() answers in the locale's encoding, hence fromLocal8Bit().
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Removes the file; a file already gone counts as removed.
bool removeFile(const QString &path, QString *reason = nullptr)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    if (reason)
        *reason = systemReason(errno);
    return false;
}

// Uses the system's rename() because it replaces an existing target in one step, whereas
// QFile::rename() refuses when the target exists. A reader therefore finds either the old file or
// the new one under the name.
bool renameFile(const QString &from, const QString &to, QString *reason)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *reason = systemReason(errno);
    return false;
}

// Creates the folder when it is missing, then writes through a WholeSaveFile. On false, reason
// holds the text for the step that failed; reason must not be null.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        *reason = FileUtils::folderCreationError(folder);
        return false;
    }
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = FileUtils::saveFileOpenError(file);
        return false;
    }
    // A write that a full disk cuts short mostly shows at the flush, which the commit makes.
    if (file.write(bytes) != bytes.size()) {
        *reason = file.errorString();
        // The error text is taken before these two calls, so that it describes the short write and
        // not the cancelled commit.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return FileUtils::commitSaveFile(file, reason);
}

// The joint write of the font list and the styles, which a kill may cut anywhere. Each document
// is first written whole beside its file (".next"), the file as it was copied beside it too
// (".prev"); a record written whole then decides the change, and only then are the files
// replaced and the pages given the new names. The record goes once all that is done. An opening
// that finds it finishes the change, or undoes it when a file cannot be replaced: both files
// are then as before or both as after, and the pages follow the list.
class JointWrite
{
public:
    // The folder must end with a slash, since every path here is made by plain concatenation.
    explicit JointWrite(const QString &folder)
        : mFolder(folder)
    {
    }

    // The closed set of files a joint write may touch. readRecord() refuses other names and
    // removeLeftovers() cleans up after exactly these, so a further file has to be added here
    // first.
    static QStringList fileNames() { return {QStringLiteral("webfonts.xml"), QStringLiteral("styles.xml")}; }
    QString recordPath() const { return mFolder + QStringLiteral("webfonts.change"); }
    bool hasRecord() const { return QFileInfo::exists(recordPath()); }
    const Renames &renames() const { return mRenames; }
    const QStringList &deletions() const { return mDeletions; }
    bool isUndoing() const { return mUndoing; }

    // Writes the documents beside their files and the record; nothing is replaced yet. A record
    // left by a change that could not be put back is dropped: the documents hold what the lists
    // show.
    bool begin(const QList<Document> &documents, const Renames &renames, const QStringList &deletions,
               QString *failedPath, QString *reason)
    {
        *failedPath = recordPath();
        // An old record has to go before new ".next" files appear. Otherwise a kill at this point
        // would make the next opening apply the old renames to the new documents.
        if (!removeFile(recordPath(), reason))
            return false;
        // replace() and undo() decide by whether a ".next" or ".prev" file exists, so one left by
        // an earlier change would be mistaken for a piece of this one.
        removeLeftovers();
        mRenames = renames;
        mDeletions = deletions;
        for (const Document &document : documents) {
            *failedPath = document.path;
            // Whether the file existed is noted now, before any replacement; undo() later needs it
            // to choose between putting the copy back and deleting the file.
            const Entry entry{QFileInfo(document.path).fileName(), QFileInfo::exists(document.path)};
            mEntries << entry;
            // No record exists yet, so dropping the side files is enough to cancel: the real files
            // have not been touched.
            if (!writeWhole(nextPath(entry), document.bytes, reason) || !keepPrevious(entry, reason)) {
                removeLeftovers();
                return false;
            }
        }
        reachStep("documents written");
        *failedPath = recordPath();
        // From the moment this write succeeds the change counts as decided, and a kill leads to
        // finishing it at the next opening instead of forgetting it.
        if (!writeWhole(recordPath(), recordDocument(), reason)) {
            removeLeftovers();
            return false;
        }
        reachStep("record written");
        return true;
    }

    // Puts each document written beside its file in its place.
    bool replace(QString *failedPath, QString *reason)
    {
        for (int i = 0; i < mEntries.size(); ++i) {
            const Entry &entry = mEntries.at(i);
            *failedPath = path(entry);
            // A missing ".next" means the file was already replaced, which makes the loop
            // repeatable. Say a kill came after webfonts.xml was replaced: the second run finds no
            // webfonts.xml.next, skips that entry, and renames only styles.xml.next.
            if (QFileInfo::exists(nextPath(entry)) && !renameFile(nextPath(entry), path(entry), reason))
                return false;
            // Reported only between two files; a change that writes the font list alone has one
            // entry and never reaches this step.
            if (i + 1 < mEntries.size())
                reachStep("first file replaced");
        }
        reachStep("files replaced");
        return true;
    }

    // Every file back as it was; the record says so first, so that an undo cut short is
    // taken up again and never taken for a change half done.
    bool undo(QString *failedPath, QString *reason)
    {
        // The flag is raised before the record is written because recordDocument() reads it. If
        // that write fails the flag is lowered again, as the record on disk still describes a
        // change to be finished. After readRecord() has found an undo under way, the record is not
        // written again.
        if (!mUndoing) {
            mUndoing = true;
            *failedPath = recordPath();
            if (!writeWhole(recordPath(), recordDocument(), reason)) {
                mUndoing = false;
                return false;
            }
        }
        // A file whose document is still beside it was never replaced.
        for (const Entry &entry : qAsConst(mEntries)) {
            *failedPath = path(entry);
            // Example: webfonts.xml was replaced and the rename of styles.xml failed.
            // webfonts.xml.next is gone, so its ".prev" copy is moved back; styles.xml.next is
            // still there, so styles.xml is left alone.
            if (QFileInfo::exists(nextPath(entry)))
                continue;
            if (entry.existed) {
                // A missing ".prev" is no error: an earlier undo that was cut short has already
                // moved it back.
                if (QFileInfo::exists(previousPath(entry)) && !renameFile(previousPath(entry), path(entry), reason))
                    return false;
            } else if (!removeFile(path(entry), reason)) {
                // The file did not exist before the change, so going back means deleting it.
                // removeFile() accepts one already gone, which lets a repeated undo pass.
                return false;
            }
        }
        // Also clears the ".next" files that were skipped above, but only after the record is
        // gone.
        finish();
        return true;
    }

    // The record goes first: what is left without it is never used.
    void finish()
    {
        QString reason;
        // When the record cannot be removed, the side files stay as well, because a later opening
        // reads the record together with them.
        if (!removeFile(recordPath(), &reason)) {
            SLLOG(LogFailure) << QStringLiteral("WebFontManager: the record of a finished change stays:") << recordPath()
                              << reason;
            return;
        }
        removeLeftovers();
    }

    void removeLeftovers()
    {
        // Goes by the fixed names and not by mEntries, so it also works on an object that has read
        // no record. Failures are ignored here.
        for (const QString &name : fileNames()) {
            removeFile(mFolder + name + QStringLiteral(".next"));
            removeFile(mFolder + name + QStringLiteral(".prev"));
        }
    }

    // False when the record cannot be read or names a file of no joint write.
    bool readRecord(QString *reason)
    {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly)) {
            *reason = file.errorString();
            return false;
        }
        QJsonParseError parseError;
        const QJsonObject record = QJsonDocument::fromJson(file.readAll(), &parseError).object();
        if (parseError.error != QJsonParseError::NoError) {
            *reason = parseError.errorString();
            return false;
        }
        // Absent keys read as false or as empty arrays. That fits recordDocument(), which writes
        // "undo" and "deleted" only when there is something to say.
        mUndoing = record.value(QStringLiteral("undo")).toBool();
        for (const QJsonValue &value : record.value(QStringLiteral("files")).toArray()) {
            const QJsonObject file = value.toObject();
            const Entry entry{file.value(QStringLiteral("name")).toString(), file.value(QStringLiteral("existed")).toBool()};
            // The name is joined to the folder and then used for renames and deletions, so a
            // damaged record must not lead to another file.
            if (!fileNames().contains(entry.name)) {
                *reason = QCoreApplication::translate("WebFontManager", "it names an unknown file");
                return false;
            }
            mEntries << entry;
        }
        for (const QJsonValue &value : record.value(QStringLiteral("renamed")).toArray()) {
            const QJsonArray pair = value.toArray();
            mRenames << qMakePair(pair.at(0).toString(), pair.at(1).toString());
        }
        for (const QJsonValue &value : record.value(QStringLiteral("deleted")).toArray())
            mDeletions << value.toString();
        return true;
    }

private:
    // Holds a bare file name and no folder, so the record does not depend on where the project
    // lies.
    struct Entry
    {
        QString name;
        bool existed = false;
    };

    QString path(const Entry &entry) const { return mFolder + entry.name; }
    QString nextPath(const Entry &entry) const { return path(entry) + QStringLiteral(".next"); }
    QString previousPath(const Entry &entry) const { return path(entry) + QStringLiteral(".prev"); }

    // A copy of the file as it is, which the replacement leaves in place.
    bool keepPrevious(const Entry &entry, QString *reason) const
    {
        // With no earlier file there is nothing to copy, and undo() will delete the new file
        // instead of looking for a ".prev".
        if (!entry.existed)
            return true;
        QFile file(path(entry));
        if (!file.open(QIODevice::ReadOnly)) {
            *reason = file.errorString();
            return false;
        }
        return writeWhole(previousPath(entry), file.readAll(), reason);
    }

    // The form readRecord() expects. Renaming A to B with both files present gives two "files"
    // objects with "existed" true and a "renamed" array holding the pair A, B; "deleted" and
    // "undo" are left out.
    QByteArray recordDocument() const
    {
        QJsonArray files;
        for (const Entry &entry : mEntries)
            files.append(QJsonObject{{QStringLiteral("name"), entry.name}, {QStringLiteral("existed"), entry.existed}});
        QJsonArray renamed;
        for (const auto &rename : mRenames)
            renamed.append(QJsonArray{rename.first, rename.second});
        QJsonObject record{{QStringLiteral("files"), files}, {QStringLiteral("renamed"), renamed}};
        if (!mDeletions.isEmpty())
            record.insert(QStringLiteral("deleted"), QJsonArray::fromStringList(mDeletions));
        if (mUndoing)
            record.insert(QStringLiteral("undo"), true);
        return QJsonDocument(record).toJson();
    }

    QString mFolder;
    // In the order of the documents given to begin(), which is also the order of replacement: the
    // font list first, then the styles.
    QList<Entry> mEntries;
    Renames mRenames;
    QStringList mDeletions;
    bool mUndoing = false;
};

// The fonts renamed and deleted by a change of the list: a font still listed under another
// name was renamed; one gone, whose name no other font has, was deleted.
struct FontChanges
{
    QList<QPair<QString, QString>> renamed;
    QStringList deleted;
};

// Matches fonts by object, not by name. Suppose the list held A, B and C; A is renamed D, B is
// swapped for a new font also called B, and C is removed. The result is A to D as renamed and C as
// deleted; B is in neither list, since its name still has a font. Added fonts are not reported.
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
    // Without a project or a resources folder mPath stays empty, and unwritableReason() then
    // refuses every write. The default font is made only when there is no file; a file that exists
    // but fails to load does not bring it in, and nothing is saved here.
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
    // QMap sorts by key, so Arial is first. css() and editorFontFamilies() rely on this by taking
    // first() as the general stack; a new key sorting before "Arial" would change the body font of
    // every generated sheet.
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
    // Returning here avoids a separator with nothing below it.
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
    // The combo is the validator's parent and deletes it along with itself.
    combo->setValidator(new QIntValidator(6, 176, combo));
    // An editable combo adds typed text to its list by default; this keeps the list to the preset
    // sizes.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const int size : presetFontSizes())
        combo->addItem(QIcon(), QString::number(size), size);
}

void WebFontManager::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("version"), mVersion);
    // The fonts are stored under the key "styles", which has nothing to do with the text styles of
    // styles.xml.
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
        // An exact, case-sensitive comparison. If two fonts share a name, the first in the list is
        // returned.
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
    // The safe stacks come first, in short-name order, then one value per web font: its name in
    // CSS form followed by the Arial stack as fallback.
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

// The change runs directly on the live lists, and the snapshots serve both to find out what it did
// and to take it back. Signals go out only on the path that returns true.
bool WebFontManager::keepChange(const std::function<void()> &change, QString *error, QStringList *pagesNotWritten,
                                QHash<QString, QString> *pageReasons)
{
    if (pagesNotWritten)
        pagesNotWritten->clear();
    // The styles of this list's project: for the open project, those that its windows show.
    std::unique_ptr<TextStyleManager> ownStyles;
    // Stays null for a read-only manager of a project that is not the open one, and without a
    // project; the styles are then neither adjusted nor written. ownStyles keeps a separately
    // loaded manager alive until the function ends, as writtenStyles may point to it.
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
    // Checked before change() runs: a snapshot that is not whole could not restore the lists, and
    // at this point returning needs no restoring.
    if (!fontsBefore.isWhole() || (stylesBefore && !stylesBefore->isWhole())) {
        if (error)
            *error = FileUtils::unwrittenFileText(mPath, tr("a font or a style could not be written as XML"));
        return false;
    }
    // The versions are kept apart from the snapshots, which are made from the lists alone, while
    // nextDocument() raises the counters.
    const int fontsVersion = mVersion;
    const int stylesVersion = styles ? styles->mVersion : 0;
    change();

    const FontChanges changes = fontChanges(fontsBefore, mFonts.list());
    bool stylesChanged = false;
    if (styles) {
        // The call stands left of the "||" on purpose. The other way round, the first style
        // changed would short-circuit the rest, and later renames and deletions would never reach
        // the styles.
        for (const auto &rename : changes.renamed)
            stylesChanged = styles->fontRenamed(rename.first, rename.second) || stylesChanged;
        for (const QString &name : changes.deleted)
            stylesChanged = styles->fontDeleted(name) || stylesChanged;
    }
    // When no style used a changed font, styles.xml is not rewritten and the joint write covers
    // the font list alone.
    TextStyleManager *writtenStyles = stylesChanged ? styles : nullptr;
    QString failedPath = mPath;
    QString reason = unwritableReason();
    if (reason.isEmpty() && writtenStyles) {
        failedPath = writtenStyles->filePath();
        reason = writtenStyles->unwritableReason();
    }
    // Noted for the published site before either file is written.
    QString noteError;
    // With a reason already found the note is not attempted, and noted counts as true so that the
    // error text below uses that reason. It is false only when noting itself failed, and then
    // noteError is reported.
    const bool noted = !reason.isEmpty() || GenerationHooks::noteVersionedChange(mProject, &noteError);
    QString notPutBack;
    // absolutePath() gives no trailing slash, which JointWrite needs. Creating the object does
    // nothing on disk.
    JointWrite write(QFileInfo(mPath).absolutePath() + QLatin1Char('/'));
    if (reason.isEmpty() && noted) {
        bool whole = false;
        QList<Document> documents{{mPath, nextDocument(&whole)}};
        if (whole && writtenStyles)
            documents << Document{writtenStyles->filePath(), writtenStyles->nextDocument(&whole)};
        // The last document is the one that failed: if the font list fails, the styles are not
        // asked for, so it is the only entry.
        if (!whole) {
            failedPath = documents.last().path;
            reason = tr("its list could not be written as XML");
        }
        if (whole && write.begin(documents, changes.renamed, changes.deleted, &failedPath, &reason)
            && write.replace(&failedPath, &reason)) {
            // A marker that stays is logged with the system's reason; the sheets go out with the
            // next publication all the same.
            (void)GenerationHooks::removePublishedMarker(mProject);
            if (writtenStyles) {
                emit writtenStyles->modified();
                emit writtenStyles->fontRefreshed();
            }
            // The pages follow while the record still stands. A kill in the middle of them leaves
            // the renames and deletions on disk, and finishInterruptedChange() goes through the
            // pages again.
            QStringList notWritten;
            for (const auto &rename : changes.renamed)
                notWritten += carryChange(mProject, FontFamilyRenamer(rename.first, rename.second), pageReasons);
            for (const QString &name : changes.deleted)
                notWritten += carryChange(mProject, FontFamilyRenamer::deletion(name), pageReasons);
            // A page using two changed fonts can be named once for each of them.
            notWritten.removeDuplicates();
            reachStep("pages followed");
            write.finish();
            for (const auto &rename : changes.renamed)
                emit fontRenamed(rename.first, rename.second);
            for (const QString &name : changes.deleted)
                emit fontDeleted(name);
            if (pagesNotWritten)
                *pagesNotWritten = notWritten;
            return true;
        }
        SLLOG(LogFailure) << (failedPath == mPath ? QStringLiteral("SL5::saving WebFonts failed : ")
                                                  : QStringLiteral("SL5::saving styles failed : "))
                                 + reason;
        // A file replaced already goes back to what the other one holds.
        QString undoPath;
        QString undoReason;
        // Without a record no file was replaced, so there is nothing to put back. If the undo
        // fails, the record remains for the next opening to take up.
        if (write.hasRecord() && !write.undo(&undoPath, &undoReason)) {
            SLLOG(LogFailure) << QStringLiteral("WebFontManager: a file could not be put back:") << undoPath << undoReason;
            notPutBack = FileUtils::unwrittenFileText(undoPath, undoReason) + QLatin1Char('\n')
                + tr("The change is finished, or undone, at the next opening of the project.");
        }
    }
    fontsBefore.restore();
    // With the list at version 7, nextDocument() had made it 8; going back to 7 lets the next
    // attempt write 8 again, in line with the file on disk.
    mVersion = fontsVersion;
    if (stylesBefore) {
        stylesBefore->restore();
        styles->mVersion = stylesVersion;
    }
    if (error) {
        *error = noted ? FileUtils::unwrittenFileText(failedPath, reason) : noteError;
        if (!notPutBack.isEmpty())
            *error += QLatin1Char('\n') + notPutBack;
    }
    return false;
}

QStringList WebFontManager::carryChange(Project *project, const FontFamilyRenamer &renamer,
                                       QHash<QString, QString> *reasons)
{
    QStringList notWritten;
    // A renamer that changes nothing would only cost a pass over the pages.
    if (!renamer.isChange())
        return notWritten;
    if (!renamer.renameInPages(project, &notWritten, [] { reachStep("page written"); }, reasons))
        SLLOG(LogFailure) << QStringLiteral("WebFontManager: pages kept the former font") << renamer.oldName() << notWritten;
    return notWritten;
}

bool WebFontManager::finishInterruptedChange(Project *project, QString *error, QStringList *pagesNotWritten,
                                             QHash<QString, QString> *pageReasons)
{
    if (error)
        error->clear();
    if (pagesNotWritten)
        pagesNotWritten->clear();
    const QString folder = project ? project->path(Project::ResourcesFolder) : QString();
    if (folder.isEmpty())
        return true;
    JointWrite write(folder);
    // Without a record, side files come from a change that was never decided or from one already
    // completed, so they are dropped and the real files stand as they are.
    if (!write.hasRecord()) {
        write.removeLeftovers();
        return true;
    }
    QString failedPath = write.recordPath();
    QString reason;
    // A record that cannot be read leaves the lists' files as they are; it is set aside, so that
    // it is said once.
    if (!write.readRecord(&reason)) {
        SLLOG(LogFailure) << QStringLiteral("WebFontManager: unreadable record") << failedPath << reason;
        TextStyleManager::setUnreadableFileAside(failedPath);
        if (error)
            *error = tr("The file %1 could not be read: %2").arg(QDir::toNativeSeparators(failedPath), reason);
        return false;
    }
    // An undo under way must not reach replace(), which would push the remaining new documents
    // into place; the order of this condition prevents that. The pages are then gone through for
    // every rename and deletion in the record, including those handled before the kill.
    if (!write.isUndoing() && write.replace(&failedPath, &reason)) {
        // A marker that stays is logged with the system's reason; the sheets go out with the
        // next publication all the same.
        (void)GenerationHooks::removePublishedMarker(project);
        QStringList notWritten;
        for (const auto &rename : write.renames())
            notWritten += carryChange(project, FontFamilyRenamer(rename.first, rename.second), pageReasons);
        for (const QString &name : write.deletions())
            notWritten += carryChange(project, FontFamilyRenamer::deletion(name), pageReasons);
        notWritten.removeDuplicates();
        reachStep("pages followed");
        write.finish();
        SLLOG(LogInfo) << QStringLiteral("WebFontManager: an interrupted change of the fonts was finished");
        if (pagesNotWritten)
            *pagesNotWritten = notWritten;
        return true;
    }
    // Built before undo() runs, since undo() reuses failedPath and reason. It stays empty when an
    // earlier undo is merely resumed.
    const QString replaceFailure = write.isUndoing() ? QString() : FileUtils::unwrittenFileText(failedPath, reason);
    if (!write.undo(&failedPath, &reason)) {
        SLLOG(LogFailure) << QStringLiteral("WebFontManager: an interrupted change of the fonts stays:") << failedPath
                          << reason;
        if (error)
            *error = FileUtils::unwrittenFileText(failedPath, reason);
        return false;
    }
    SLLOG(LogInfo) << QStringLiteral("WebFontManager: an interrupted change of the fonts was undone");
    if (error && !replaceFailure.isEmpty())
        *error = replaceFailure + QLatin1Char(' ') + tr("The change of the web fonts was undone.");
    // False even though the undo succeeded, when a failed replacement caused it, because the
    // user's change was lost and has to be reported. A resumed undo returns true with no message.
    return replaceFailure.isEmpty();
}

void WebFontManager::setStepHook(const std::function<void(const char *step)> &hook)
{
    stepHook() = hook;
}

bool WebFontManager::loadWebFonts()
{
    QString err;
    if (load(mPath, QString::fromLatin1(fileRootName), &err))
        return true;
    SLLOG(LogFailure) << QStringLiteral("SL5::opening webFonts failed : ") + err;
    // A read-only manager leaves even an unreadable file where it is.
    if (mAccess == TextStyleManager::ReadWrite)
        TextStyleManager::setUnreadableFileAside(mPath);
    return false;
}

// Writes the font list alone, with no record and no comparison with the earlier list. A rename or
// deletion saved this way reaches neither styles nor pages; keepChange() is the way for those.
bool WebFontManager::save(QString *error)
{
    QString reason = unwritableReason();
    if (reason.isEmpty()) {
        ++mVersion;
        if (MObject::save(mPath, QString::fromLatin1(fileRootName), &reason)) {
            // The site's font sheet differs from the published one. A marker that stays is logged
            // with the system's reason; the next publication sends the sheet all the same.
            (void)GenerationHooks::removePublishedMarker(mProject);
            return true;
        }
        SLLOG(LogFailure) << QStringLiteral("SL5::saving WebFonts failed : ") + reason;
    }
    if (error)
        *error = reason;
    return false;
}

// An empty text means the file may be written; callers test for that.
QString WebFontManager::unwritableReason() const
{
    if (mPath.isEmpty())
        return tr("no project is open");
    return mAccess == TextStyleManager::ReadOnly ? tr("the web fonts are only read here") : QString();
}

QByteArray WebFontManager::nextDocument(bool *ok)
{
    // Raised before the document is built so that the new number is in it: version 4 in memory
    // gives a document saying 5. On failure the counter returns to 4. The ok pointer is read here
    // and must not be null.
    ++mVersion;
    const QByteArray bytes = toString(QString::fromLatin1(fileRootName), true, true, ok).toUtf8();
    if (!*ok)
        --mVersion;
    return bytes;
}

// Fills only the list in memory; addFont() passes ownership of the new font to the manager.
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

// Copies out plain strings, so the result can be used without the manager or its fonts.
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
        // A family missing from the catalogue gets no import; the font itself stays in the list.
        if (catalogue.findFamily(font.family).isEmpty())
            continue;
        text += QStringLiteral("@import url(\"") + font.url + QStringLiteral("\");\n");
    }
    // CSS accepts @import only ahead of other rules, so the body rule has to come last. With Open
    // Sans as the only font and known to the catalogue, the sheet is one import line followed by
    // the body rule with the Arial stack.
    return text + QStringLiteral("body{font-family: ") + safeFonts().first() + QStringLiteral(";}\n");
}
