#include "WebFontManager.h"

#include "FontFamilyRenamer.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectScopedInstance.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Elements/GenerationHooks.h"

#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QIntValidator>
#include <QPointer>

namespace {

const char *const fileRootName = "SL5_WEBFONTS";
QPointer<WebFontManager> sInstance;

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
    for (const WebFont *font : mFonts.list()) {
        const QString name = font->name().contains(QLatin1Char(' '))
            ? QLatin1Char('\'') + font->name() + QLatin1Char('\'')
            : font->name();
        families << name + QStringLiteral(", ") + firstStack;
    }
    return families;
}

void WebFontManager::renderPreviews(const QSize &size)
{
    for (WebFont *font : mFonts.list())
        font->renderPreview(size);
}

bool WebFontManager::carryRename(const QString &oldName, const QString &newName, QStringList *notWritten)
{
    if (notWritten)
        notWritten->clear();
    const FontFamilyRenamer renamer(oldName, newName);
    if (!renamer.isRename())
        return true;
    if (TextStyleManager *styles = TextStyleManager::instance())
        styles->fontRenamed(oldName, newName);
    const bool written = renamer.renameInPages(mProject, notWritten);
    emit fontRenamed(oldName, newName);
    return written;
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

bool WebFontManager::save()
{
    if (mPath.isEmpty() || mAccess == TextStyleManager::ReadOnly)
        return false;
    ++mVersion;
    QString err;
    if (!MObject::save(mPath, QString::fromLatin1(fileRootName), &err)) {
        SLLOG(LogFailure) << QStringLiteral("SL5::saving WebFonts failed : ") + err;
        return false;
    }
    // The site's font sheet differs from the published one.
    GenerationHooks::removePublishedMarker(mProject);
    return true;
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
