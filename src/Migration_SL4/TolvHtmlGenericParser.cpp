/*
 * Walks the older text markup line by line and builds HTML from what the convert methods return.
 * Tags update a shared attribute map, and each stretch of text between them is converted with the
 * values in force at that point. Those values carry over from line to line, except the link ones,
 * which are cleared after each run. The methods given here for the beginning, end, runs and lines
 * return empty text.
 */
#include "TolvHtmlGenericParser.h"

#include <QStringList>

namespace {

// Matched as literal text, so the input must still hold this reference undecoded.
const QString kLineSeparator = QStringLiteral("&#10;");

} // namespace

TolvHtmlGenericParser::TolvHtmlGenericParser(const QString &input)
    : mInput(input)
{
}

QString TolvHtmlGenericParser::textMarker()
{
    return QStringLiteral("<sl_text_04>");
}

QString TolvHtmlGenericParser::htmlBegin()
{
    return QString();
}

QString TolvHtmlGenericParser::htmlEnd()
{
    return QString();
}

QString TolvHtmlGenericParser::convertRun(const QString &)
{
    return QString();
}

QString TolvHtmlGenericParser::convertLine(const QString &)
{
    return QString();
}

QString TolvHtmlGenericParser::convertEmptyLines(int)
{
    return QString();
}

bool TolvHtmlGenericParser::parse()
{
    mOutput.clear();
    mAttributes.clear();
    // Called while the output and attributes are empty, so it cannot rely on the defaults set
    // next. Its text is kept aside so that the output stays empty when the marker is missing.
    const QString begin = htmlBegin();
    mAttributes = {{QStringLiteral("f"), QStringLiteral("Arial")}, {QStringLiteral("s"), QStringLiteral("10")},
                   {QStringLiteral("a"), QStringLiteral("left")},  {QStringLiteral("c"), QStringLiteral("#000000")},
                   {QStringLiteral("b"), QStringLiteral("0")},     {QStringLiteral("i"), QStringLiteral("0")},
                   {QStringLiteral("u"), QStringLiteral("0")},     {QStringLiteral("y"), QStringLiteral("0")},
                   {QStringLiteral("as_lnk"), QString()},          {QStringLiteral("lnk"), QString()}};
    if (!mInput.startsWith(textMarker()))
        return false;
    mOutput = begin;
    mPendingEmptyLines = 0;
    int position = textMarker().size();
    for (;;) {
        const int separator = mInput.indexOf(kLineSeparator, position);
        const QString line = separator < 0 ? mInput.mid(position) : mInput.mid(position, separator - position);
        if (line.isEmpty()) {
            // Empty lines are only counted until a line with content follows: "a", two empty lines
            // and "b" give one call with 2. Those at the end of the text are never converted, but
            // their count still stands when htmlEnd() runs.
            ++mPendingEmptyLines;
        } else {
            if (mPendingEmptyLines > 0) {
                mOutput += convertEmptyLines(mPendingEmptyLines);
                mPendingEmptyLines = 0;
            }
            mOutput += convertLine(scanLine(line));
        }
        if (separator < 0)
            break;
        position = separator + kLineSeparator.size();
    }
    mOutput += htmlEnd();
    return true;
}

QString TolvHtmlGenericParser::takeRun(const QString &run)
{
    const QString html = convertRun(run);
    // Cleared after the conversion has read them, so a link does not spread to the next run.
    mAttributes.insert(QStringLiteral("as_lnk"), QString());
    mAttributes.insert(QStringLiteral("lnk"), QString());
    return html;
}

QString TolvHtmlGenericParser::scanLine(const QString &line)
{
    QString html;
    int tagEnd = -1;
    for (;;) {
        const int runStart = qMax(tagEnd, 0);
        const int open = line.indexOf(QLatin1Char('<'), runStart);
        if (open < 0)
            break;
        // Skips the empty run before a tag that opens the line. Two adjacent tags still produce an
        // empty run, so convertRun() must cope with empty text.
        if (open > 0)
            html += takeRun(line.mid(runStart, open - runStart));
        const int close = line.indexOf(QLatin1Char('>'), open);
        if (close < 0) {
            // A tag that never closes: the rest of the line is text, its brackets escaped.
            QString rest = line.mid(open);
            rest.replace(QLatin1Char('<'), QLatin1String("&lt;"));
            return html + takeRun(rest);
        }
        readTag(line.mid(open + 1, close - open - 1));
        tagEnd = close + 1;
    }
    return html + takeRun(line.mid(qMax(tagEnd, 0)));
}

void TolvHtmlGenericParser::readTag(const QString &content)
{
    // Splits at blanks before quotes are looked at, so a value cannot contain one:
    // "f='Open%20Sans' s=12" sets f to Open%20Sans and s to 12. Parts without "=" change nothing.
    const QStringList parts = content.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int equal = part.indexOf(QLatin1Char('='));
        if (equal < 0)
            continue;
        QString value = part.mid(equal + 1);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
            value = value.mid(1, value.size() - 2);
        mAttributes.insert(part.left(equal), value);
    }
}
