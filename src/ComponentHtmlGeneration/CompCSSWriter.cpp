/*
 * Writes a component's CSS into the buffer given to the constructor, one block or rule at a time.
 * Text without a line break goes out in pieces through writeLine(), while text containing one is
 * joined first and goes through write() and newLine(). Values that depend on the screen are turned
 * into one line or four, which then become a plain block or media-query rules built by
 * HTMLFormatingUtils. The prefix is read at the moment of writing, so it must be set before the
 * call it should affect.
 */
#include "CompCSSWriter.h"

#include "CompHtmlWriterContext.h"
#include "CssText.h"
#include "HTMLFormatingUtils.h"
#include "platform/log/Log.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "zarncommon/Text/HTMLUtils.h"

CompCSSWriter::CompCSSWriter(QString *buffer, CompHtmlWriterContext *context)
    : IndentedTextWriter(buffer)
    , mContext(context)
{
}

namespace {

bool breaksLine(const QString &text)
{
    return text.contains(QLatin1Char('\n'));
}

// The components of a page mostly share their border colour.
QString borderColorCss(const QColor &color)
{
    // One colour is remembered per thread, so no lock is needed. The known flag covers the first
    // call: an invalid colour equals the default last and would otherwise get the still empty css.
    thread_local bool known = false;
    thread_local QColor last;
    thread_local QString css;
    if (!known || color != last) {
        css = HTMLUtils::colorToCss(color);
        last = color;
        known = true;
    }
    return css;
}

} // namespace

// With an empty selector the block opens on the prefix alone. Each call needs its endBlock(),
// which takes the indentation back.
void CompCSSWriter::beginBlock(const QString &selector)
{
    if (breaksLine(mPrefix) || breaksLine(selector)) {
        write(mPrefix + selector + QLatin1Char('{'));
        newLine();
    } else {
        writeLine({mPrefix, selector, u"{"});
    }
    indent();
}

void CompCSSWriter::endBlock()
{
    closeBlock();
}

void CompCSSWriter::closeBlock()
{
    unindent();
    writeLine({u"}"});
}

// Name "color" and value "red" give "color:red;", or "color:red !important;" with the flag.
void CompCSSWriter::writeProperty(const QString &name, const QString &value, bool important)
{
    if (value.isEmpty())
        return;
    const QStringView flag = important ? QStringView(u" !important") : QStringView();
    if (breaksLine(name) || breaksLine(value)) {
        write(name + QLatin1Char(':') + value + flag.toString() + QLatin1Char(';'));
        newLine();
        return;
    }
    writeLine({name, u":", value, flag, u";"});
}

void CompCSSWriter::writePropertyPx(const QString &name, int value, bool important)
{
    QString text;
    // Room for the longest int, 11 characters with its sign, and the unit.
    text.reserve(16);
    CssText::appendPx(&text, value);
    writeProperty(name, text, important);
}

void CompCSSWriter::writePropertyColor(const QString &name, const QColor &color, bool important)
{
    writeProperty(name, HTMLUtils::colorToCss(color), important);
}

// A null property gives no line, the editor or a global value one, and the rest four. The editor's
// screen is tested first: with "width:%1px" and the values 10, 20, 30, 40, screen 2 gets only
// "width:30px", while a run gets all four lines.
QStringList CompCSSWriter::screenValueLines(const IntPropertyAccordingScreen *property, const QString &pattern) const
{
    if (!property)
        return {};
    const int screen = mContext ? mContext->screen() : -1;
    if (screen >= 0)
        return {pattern.arg(property->value(screen, 0))};
    if (property->isGlobal())
        return {pattern.arg(property->value(-1, 0))};
    QStringList lines;
    for (int each = 0; each < 4; ++each)
        lines << pattern.arg(property->value(each, 0));
    return lines;
}

// A null property yields no line, which ends in an empty block and a logged error.
void CompCSSWriter::writeScreenValueBlock(const IntPropertyAccordingScreen *property, const QString &pattern)
{
    const QStringList lines = screenValueLines(property, pattern);
    if (lines.size() == 4)
        writeScreenLines(lines);
    else
        writeSingleCSSquery(lines, -1);
}

void CompCSSWriter::writeScreenProperty(const QString &pattern, const IntPropertyAccordingScreen *property)
{
    const QStringList lines = screenValueLines(property, pattern);
    write(HTMLFormatingUtils::writeMediaQueriesCSSRules(mContext ? mContext->project() : nullptr, mPrefix, lines));
    newLine();
}

void CompCSSWriter::writeScreenLines(const QStringList &lines)
{
    Project *project = mContext ? mContext->project() : nullptr;
    const int screen = mContext ? mContext->screen() : -1;
    if (screen < 0) {
        write(HTMLFormatingUtils::writeMediaQueriesCSSRules(project, mPrefix, lines));
    } else {
        // Cutting the list to one line makes the rule come out without a media query. The screen
        // must be at most 3 here; a count other than one or four becomes an empty list, which the
        // rule builder logs and answers with empty text.
        const QStringList kept = lines.size() == 4 ? QStringList{lines.at(screen)}
                                 : lines.size() == 1 ? lines
                                                     : QStringList();
        write(HTMLFormatingUtils::writeMediaQueriesCSSRules(project, mPrefix, kept));
    }
    newLine();
}

void CompCSSWriter::writeSingleCSSquery(const QStringList &lines, int screen)
{
    // The index is checked after -1 has become 0, so an empty list is caught too.
    const int index = screen == -1 ? 0 : screen;
    beginBlock(QString());
    if (index < 0 || index >= lines.size()) {
        SLLOG(LogProgrammingError) << QStringLiteral("writeSingleCSSquery count ") << lines.size()
                                   << QStringLiteral(" screen=") << screen << QStringLiteral("  ") << lines;
    } else {
        write(lines.at(index));
    }
    closeBlock();
}

// A null background still leaves an empty block, whereas writeBorder() and writePadding() write
// nothing for null.
void CompCSSWriter::writeBackground(const ComponentBackground *background)
{
    beginBlock(QString());
    if (background)
        write(background->css(mContext));
    closeBlock();
    newLine();
}

// Style and colour hold for all screens and share one block; width and radius can differ per
// screen and get rules of their own. Both must be non-null in a border.
void CompCSSWriter::writeBorder(const ComponentBorder *border)
{
    if (!border)
        return;
    beginBlock(QString());
    writeProperty(QStringLiteral("border-style"), QStringLiteral("solid"));
    writeProperty(QStringLiteral("border-color"), borderColorCss(border->color()));
    closeBlock();
    writeShorthand(*border->width(), QStringLiteral("border-width"));
    writeShorthand(*border->radius(), QStringLiteral("border-radius"));
}

void CompCSSWriter::writePadding(const ComponentMargin *padding)
{
    if (padding)
        writeShorthand(*padding, QStringLiteral("padding"));
}

void CompCSSWriter::writeShorthand(const IntPropertyAccordingScreen &property, const QString &name)
{
    // A global value is one rule, whatever the screen: written without the list of lines.
    if (!property.isGlobal() || breaksLine(mPrefix)) {
        writeScreenLines(property.shorthandDeclarations(name));
        return;
    }
    // The rule opens and closes within one line, so the indentation is left alone.
    writeLine({mPrefix, u"{", property.cssShorthand(-1, name), u"}"});
    newLine();
}
