#include "TextStyleManager.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectScopedInstance.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/GenerationHooks.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>

namespace {

const char *const fileRootName = "SL5_STYLE";
QPointer<TextStyleManager> sInstance;

} // namespace

TextStyleManager::TextStyleManager(Project *project, FileAccess access, QObject *parent)
    : MObject(parent)
    , mProject(project)
    , mAccess(access)
{
    const QString folder = project ? project->path(Project::ResourcesFolder) : QString();
    // Without an open project there is no file to read or write.
    if (folder.isEmpty())
        return;
    mPath = folder + QStringLiteral("styles.xml");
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

void TextStyleManager::fontDeleted(const QString &fontName)
{
    bool changed = false;
    for (TextStyle *style : mStyles.list()) {
        if (style->font() != fontName)
            continue;
        style->setFont(QString(), 0);
        changed = true;
    }
    if (!changed)
        return;
    save();
    emit fontRefreshed();
}

void TextStyleManager::fontRenamed(const QString &oldName, const QString &newName)
{
    if (oldName == newName)
        return;
    bool changed = false;
    for (TextStyle *style : mStyles.list()) {
        if (style->font() != oldName)
            continue;
        style->setFont(newName, style->fontType());
        changed = true;
    }
    if (!changed)
        return;
    save();
    emit fontRefreshed();
}

bool TextStyleManager::loadStyles()
{
    QString err;
    if (load(mPath, QString::fromLatin1(fileRootName), &err))
        return true;
    SLLOG(LogFailure) << QStringLiteral("SL5::opening styles failed : ") + err;
    if (mAccess == ReadWrite)
        setUnreadableFileAside(mPath);
    return false;
}

QString TextStyleManager::setUnreadableFileAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        SLLOG(LogFailure) << QStringLiteral("cannot set the unreadable file aside:") << path;
        return QString();
    }
    SLLOG(LogInfo) << QStringLiteral("unreadable file kept as") << aside;
    return aside;
}

bool TextStyleManager::save()
{
    if (mPath.isEmpty() || mAccess == ReadOnly)
        return false;
    ++mVersion;
    QString err;
    if (!MObject::save(mPath, QString::fromLatin1(fileRootName), &err)) {
        SLLOG(LogFailure) << QStringLiteral("SL5::saving styles failed : ") + err;
        return false;
    }
    // The site's style sheet differs from the published one.
    GenerationHooks::removePublishedMarker(mProject);
    emit modified();
    return true;
}

void TextStyleManager::createDefaultStyles()
{
    const QStringList names = {tr("Title"), tr("subTitle"), tr("text body")};
    const QStringList sizes = {QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("14")};
    for (int i = 0; i < names.size(); ++i) {
        auto *style = new TextStyle;
        style->setName(names.at(i));
        style->setFont(WebFontManager::defaultWebFontName, 1);
        style->setFontSize(sizes.at(i));
        style->setColor(QColor(Qt::black));
        // Defaults that stay in memory are made again by every run: with ids of their own each
        // time, the site sheet would change at every run.
        if (mAccess == ReadOnly)
            style->setStyleId(QStringLiteral("sl_style_default_%1").arg(i + 1));
        addStyle(style);
    }
    if (mAccess == ReadWrite)
        save();
}

QString TextStyleManager::stylesPlaceholder()
{
    return tr("Styles");
}
