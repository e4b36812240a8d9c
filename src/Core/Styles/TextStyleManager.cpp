/*
 * Keeps the project's text styles in memory and in "styles.xml". The constructor loads the file or
 * makes default styles when there is none. An edit that must survive goes through keepChange(),
 * which takes a snapshot, runs the change, has it noted for publication, calls save(), and rolls
 * back if either step fails. The font methods change styles in memory alone, and nextDocument()
 * hands out the next file content without writing it.
 */
#include "TextStyleManager.h"

#include "ManagedListSnapshot.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectScopedInstance.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/GenerationHooks.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>

namespace {

// Loading and saving both name this root element, so a change here would make existing files
// unreadable.
const char *const fileRootName = "SL5_STYLE";
// A QPointer turns null by itself when the manager is deleted, so no dangling pointer stays
// behind.
QPointer<TextStyleManager> sInstance;

} // namespace

TextStyleManager::TextStyleManager(Project *project, FileAccess access, QObject *parent)
    : MObject(parent)
    , mProject(project)
    , mAccess(access)
{
    // An empty mPath is what marks a manager without a project; unwritableReason() tests it later.
    const QString folder = project ? project->path(Project::ResourcesFolder) : QString();
    // Without an open project there is no file to read or write.
    if (folder.isEmpty())
        return;
    mPath = folder + QStringLiteral("styles.xml");
    // Defaults are made only for a missing file. One that exists but cannot be read does not bring
    // them back in this run.
    if (QFile::exists(mPath))
        loadStyles();
    else
        createDefaultStyles();
}

TextStyleManager *TextStyleManager::instance()
{
    return projectScopedInstance(sInstance);
}

void TextStyleManager::sync(MObjectContext *context)
{
    MObject::sync(context);
    // The counter is stored along with the styles, so it goes on from the file's value at the next
    // start.
    context->sync(QStringLiteral("version"), mVersion);
    context->sync(QStringLiteral("styles"), mStyles);
}

QStringList TextStyleManager::styleIds() const
{
    QStringList ids;
    for (const TextStyle *style : mStyles.list())
        ids << style->styleId();
    return ids;
}

QStringList TextStyleManager::styleNames() const
{
    QStringList names;
    for (const TextStyle *style : mStyles.list())
        names << style->name();
    return names;
}

// Should two styles share an id, the first in the list is returned; an unknown id gives null.
TextStyle *TextStyleManager::styleById(const QString &id) const
{
    for (TextStyle *style : mStyles.list()) {
        if (style->styleId() == id)
            return style;
    }
    return nullptr;
}

void TextStyleManager::addStyle(TextStyle *style)
{
    mStyles.append(style);
}

void TextStyleManager::removeStyle(TextStyle *style)
{
    mStyles.remove(style);
}

QString TextStyleManager::allCss() const
{
    QString css;
    for (const TextStyle *style : mStyles.list())
        css += style->toCss(true) + QLatin1Char('\n');
    return css;
}

bool TextStyleManager::fontDeleted(const QString &fontName)
{
    bool changed = false;
    for (TextStyle *style : mStyles.list()) {
        if (style->font() != fontName)
            continue;
        // The kind is reset together with the name, which leaves the style without a font of its
        // own, and toCss() drops the font-family line.
        style->setFont(QString(), 0);
        changed = true;
    }
    return changed;
}

bool TextStyleManager::fontRenamed(const QString &oldName, const QString &newName)
{
    // Without this test, equal names would count as a change and cause a needless write.
    if (oldName == newName)
        return false;
    bool changed = false;
    for (TextStyle *style : mStyles.list()) {
        if (style->font() != oldName)
            continue;
        // The kind is passed on unchanged, so a web font stays a web font under its new name.
        style->setFont(newName, style->fontType());
        changed = true;
    }
    return changed;
}

bool TextStyleManager::keepChange(const std::function<void()> &change, QString *error)
{
    ManagedListSnapshot<TextStyle> before(mStyles);
    // An incomplete snapshot could not undo the change, so the change is refused before it runs.
    if (!before.isWhole()) {
        if (error)
            *error = FileUtils::unwrittenFileText(mPath, tr("a style could not be written as XML"));
        return false;
    }
    // save() raises the counter before it writes and leaves it raised on failure. The old number
    // is kept here for the rollback.
    const int version = mVersion;
    change();
    // Noted for the published site before the file is written; a file that cannot be written
    // at all asks for no note.
    QString noteError;
    // When the file is unwritable the note is skipped and counted as done; save() then fails and
    // supplies the reason. A failed note keeps save() from being called at all.
    const bool noted = !unwritableReason().isEmpty() || GenerationHooks::noteVersionedChange(mProject, &noteError);
    QString reason;
    if (noted && save(&reason))
        return true;
    before.restore();
    mVersion = version;
    // The flag tells which step failed: the note brings its own text, while a reason from save()
    // is wrapped with the file's path.
    if (error)
        *error = noted ? FileUtils::unwrittenFileText(mPath, reason) : noteError;
    return false;
}

bool TextStyleManager::loadStyles()
{
    QString err;
    if (load(mPath, QString::fromLatin1(fileRootName), &err))
        return true;
    SLLOG(LogFailure) << QStringLiteral("SL5::opening styles failed : ") + err;
    // Once the file is moved the path is free, so if nothing is saved meanwhile, the next start
    // finds no file and makes the default styles.
    if (mAccess == ReadWrite)
        setUnreadableFileAside(mPath);
    return false;
}

QString TextStyleManager::setUnreadableFileAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    // The stamp is exact to the second. A second file within the same second gets "-2" after the
    // stamp, the next one "-3", so that an earlier copy is kept.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        SLLOG(LogFailure) << QStringLiteral("cannot set the unreadable file aside:") << path;
        return QString();
    }
    SLLOG(LogInfo) << QStringLiteral("unreadable file kept as") << aside;
    return aside;
}

QString TextStyleManager::unwritableReason() const
{
    if (mPath.isEmpty())
        return tr("no project is open");
    return mAccess == ReadOnly ? tr("the styles are only read here") : QString();
}

// The counter goes up first because the written document contains it. modified() is emitted only
// after a successful write, so listeners can rely on the file.
bool TextStyleManager::save(QString *error)
{
    QString reason = unwritableReason();
    if (reason.isEmpty()) {
        ++mVersion;
        if (MObject::save(mPath, QString::fromLatin1(fileRootName), &reason)) {
            // The site's style sheet differs from the published one. A marker that stays is
            // logged with the system's reason; the next publication sends the sheet all the same.
            (void)GenerationHooks::removePublishedMarker(mProject);
            emit modified();
            return true;
        }
        SLLOG(LogFailure) << QStringLiteral("SL5::saving styles failed : ") + reason;
    }
    if (error)
        *error = reason;
    return false;
}

// Serialises with the raised counter and takes the step back on failure. ok is dereferenced
// unchecked, so it must not be null.
QByteArray TextStyleManager::nextDocument(bool *ok)
{
    ++mVersion;
    const QByteArray bytes = toString(QString::fromLatin1(fileRootName), true, true, ok).toUtf8();
    if (!*ok)
        --mVersion;
    return bytes;
}

void TextStyleManager::createDefaultStyles()
{
    const QStringList names = {tr("Title"), tr("subTitle"), tr("text body")};
    const QStringList sizes = {QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("14")};
    // Names and sizes are parallel lists: index 0 gives "Title" in 30 pixels with the id
    // "sl_style_default_1".
    for (int i = 0; i < names.size(); ++i) {
        auto *style = new TextStyle;
        style->setName(names.at(i));
        style->setFont(WebFontManager::defaultWebFontName, 1);
        style->setFontSize(sizes.at(i));
        style->setColor(QColor(Qt::black));
        // A run makes the defaults again when the file is missing: the same ids everywhere keep
        // text styled with them styled on the site.
        style->setStyleId(QStringLiteral("sl_style_default_%1").arg(i + 1));
        addStyle(style);
    }
    // Leaving here keeps save() from failing, so a read-only manager records no error for its
    // defaults.
    if (mAccess == ReadOnly)
        return;
    QString reason;
    if (!save(&reason))
        mDefaultStylesError = FileUtils::unwrittenFileText(mPath, reason);
}

QString TextStyleManager::stylesPlaceholder()
{
    return tr("Styles");
}
