#include "EntityGlobalWebFonts.h"

#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/WebSynchronization/OutputFile.h"
#include "zarncommon/Text/TextStreamUTF8.h"
#include "zarncommon/WebFonts/GoogleFontLoader.h"

#include <QUrl>

EntityGlobalWebFonts::EntityGlobalWebFonts(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mManager(project)
{
    mKey = QStringLiteral("global_webfont");
    mModificationId = mManager.version();
}

int EntityGlobalWebFonts::version() const
{
    return EntitySynchronisable::version() + 3;
}

QString EntityGlobalWebFonts::fileName()
{
    return EntityFileStatic::publishedFileName(QStringLiteral("sl_webfont_global.css"));
}

QStringList EntityGlobalWebFonts::targetFiles(SynchronizationContext *) const
{
    return {fileName()};
}

QString EntityGlobalWebFonts::fontCssUrl(const WebFont *font)
{
    // The name is percent-encoded so that it cannot leave the URL or the CSS string.
    QString url = QStringLiteral("//fonts.googleapis.com/css?family=")
                  + QString::fromLatin1(QUrl::toPercentEncoding(font->name())) + QStringLiteral(":regular");
    if (font->canBeBold())
        url += QStringLiteral(",700");
    if (font->canBeItalic())
        url += QStringLiteral(",italic");
    const QStringList subsets = font->subsets();
    if (!subsets.isEmpty()) {
        QStringList encoded;
        for (const QString &subset : subsets)
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(subset));
        url += QStringLiteral("&subset=") + encoded.join(QLatin1Char(','));
    }
    return url;
}

QString EntityGlobalWebFonts::content(const QStringList &catalogue) const
{
    QString css;
    for (const WebFont *font : mManager.fonts()) {
        if (font->type() != 0 || !catalogue.contains(font->name()))
            continue;
        css += QStringLiteral("@import url(\"") + fontCssUrl(font) + QStringLiteral("\");\n");
    }
    return css + QStringLiteral("body{font-family: ") + WebFontManager::safeFonts().first() + QStringLiteral(";}\n");
}

bool EntityGlobalWebFonts::synchronize(SynchronizationContext *context)
{
    GoogleFontLoader catalogue;
    catalogue.load();
    OutputFile file;
    if (!openTargetFile(context, file, fileName()))
        return false;
    {
        TextStreamUTF8 stream(&file);
        stream.writeRaw(content(catalogue.fontNames()));
    }
    return file.commit();
}
