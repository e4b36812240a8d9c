/*
 * Turns the project's text styles into one CSS file. content() joins the rules that styleCss()
 * builds for each style of the manager, and synchronize() writes that text to the target file and
 * commits it. Style ids are escaped, and font and size texts are stripped of certain characters,
 * before they enter a rule.
 */
#include "EntityGlobalTextStyle.h"

#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/WebSynchronization/OutputFile.h"
#include "zarncommon/Text/TextStreamUTF8.h"

namespace {

// Characters outside [A-Za-z0-9_-] (and a leading digit) are written as CSS escapes.
QString cssIdentifier(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        // A CSS identifier cannot start with a digit, so "2col" becomes "\32 col". The space ends
        // the escape; without it the "c" would be read as one more hex digit.
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '-' || u > 0x7f
                           || (u >= '0' && u <= '9' && i > 0);
        if (plain && u != 0x2028 && u != 0x2029)
            out += c;
        else
            out += QLatin1Char('\\') + QString::number(u, 16) + QLatin1Char(' ');
    }
    return out;
}

// A value inside a declaration: nothing that can close it or the rule.
QString cssValue(const QString &text)
{
    // These characters are dropped, not escaped: "Arial;}" becomes "Arial".
    QString out = text;
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('{'), QLatin1Char('}'), QLatin1Char('<'), QLatin1Char('\\'),
                          QLatin1Char('\n'), QLatin1Char('\r')})
        out.remove(c);
    return out;
}

} // namespace

EntityGlobalTextStyle::EntityGlobalTextStyle(Project *project, QObject *parent)
    : EntitySynchronisable(parent)
    , mManager(project)
{
    mKey = QStringLiteral("global_style");
    mModificationId = mManager.version();
}

int EntityGlobalTextStyle::version() const
{
    return 3;
}

QString EntityGlobalTextStyle::fileName()
{
    return EntityFileStatic::publishedFileName(QStringLiteral("sl_style_global.css"));
}

QStringList EntityGlobalTextStyle::targetFiles(SynchronizationContext *) const
{
    return {fileName()};
}

QString EntityGlobalTextStyle::styleCss(const TextStyle *style, bool withAlign)
{
    QString css = QLatin1Char('.') + cssIdentifier(style->styleId()) + QStringLiteral("\n{\n");
    QString family;
    const QString font = cssValue(style->font());
    // Type 0 looks the font up among the safe fonts; an unknown name gives an empty family and so
    // no font-family line. Type 1 writes the font's own name with the first safe entry as
    // fallback.
    if (style->fontType() == 0 && !font.isEmpty())
        family = WebFontManager::safeFonts().value(font);
    else if (style->fontType() == 1)
        family = font + QStringLiteral(", ") + WebFontManager::safeFonts().first();
    if (!family.isEmpty())
        css += QStringLiteral("\tfont-family: ") + family + QStringLiteral(";\n");
    const QString size = cssValue(style->fontSize());
    if (!size.isEmpty())
        css += QStringLiteral("\tfont-size: ") + size + QStringLiteral("px;\n");
    if (style->isBold())
        css += QStringLiteral("\tfont-weight: bold;\n");
    if (style->isItalic())
        css += QStringLiteral("\tfont-style: italic;\n");
    if (style->isUnderline())
        css += QStringLiteral("\ttext-decoration: underline;\n");
    if (style->color().isValid())
        css += QStringLiteral("\tcolor: ") + style->color().name(QColor::HexRgb).toLower() + QStringLiteral(";\n");
    if (withAlign) {
        static const char *const aligns[] = {"left", "center", "right", "justify"};
        // Values 1 to 4 index the table from 0, so 3 gives "right". Other values write no line and
        // leave the alignment to the page.
        if (style->align() >= 1 && style->align() <= 4)
            css += QStringLiteral("\ttext-align: %1;\n").arg(QLatin1String(aligns[style->align() - 1]));
    }
    // 143 is left out of the rule, while 150 gives "line-height: 150%".
    if (style->lineHeight() != 143)
        css += QStringLiteral("\tline-height: %1%;\n").arg(style->lineHeight());
    return css + QStringLiteral("}\n");
}

QString EntityGlobalTextStyle::content() const
{
    QString css;
    for (const TextStyle *style : mManager.styles())
        css += styleCss(style, true) + QLatin1Char('\n');
    return css;
}

bool EntityGlobalTextStyle::synchronize(SynchronizationContext *context)
{
    OutputFile file;
    // A target that cannot be opened ends the run here, before anything is written or committed.
    if (!openTargetFile(context, file, fileName()))
        return false;
    {
        // The inner block destroys the stream before commit(), so that it holds no pending text
        // when the file is committed.
        TextStreamUTF8 stream(&file);
        stream.writeRaw(content());
    }
    return file.commit();
}
