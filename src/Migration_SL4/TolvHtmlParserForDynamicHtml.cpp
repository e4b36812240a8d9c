/*
 * Turns the attributes the base class holds at the moment of a call into inline-styled HTML. Runs
 * and groups of empty lines each bound their size first, then pass it as text to the shared
 * fontStyle(); convertLine() only wraps finished line HTML in an aligned div. No state is kept
 * here, so tags must have been read before a conversion is called.
 */
#include "TolvHtmlParserForDynamicHtml.h"

#include "TolvFontNames.h"

#include <QRegularExpression>
#include <QtMath>

#include <cmath>

namespace {

// The sizes the text editor's size box accepts.
const double kSmallestSize = 6;
const double kLargestSize = 176;

// A size that is not a number reads as 0, then as the smallest size.
double boundedSize(const QString &text)
{
    const double size = text.toDouble();
    if (std::isnan(size))
        return kSmallestSize;
    return qBound(kSmallestSize, size, kLargestSize);
}

} // namespace

TolvHtmlParserForDynamicHtml::TolvHtmlParserForDynamicHtml(const QString &input)
    : TolvHtmlGenericParser(input)
{
}

QString TolvHtmlParserForDynamicHtml::alignment() const
{
    static const QStringList accepted
        = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"), QStringLiteral("justify")};
    const QString value = attribute(QStringLiteral("a"));
    // The comparison is exact and case-sensitive: "center" passes, "Center" gives left.
    return accepted.contains(value) ? value : QStringLiteral("left");
}

QString TolvHtmlParserForDynamicHtml::color() const
{
    // None of the three forms admits a quote or a semicolon, so an accepted value stays one
    // declaration inside the style attribute. "#12" is too short and gives black.
    static const QRegularExpression accepted(
        QStringLiteral("^(#[0-9A-Fa-f]{3,8}|[A-Za-z]{1,30}|rgba?\\([0-9., %]{1,40}\\))$"));
    const QString value = attribute(QStringLiteral("c"));
    return accepted.match(value).hasMatch() ? value : QStringLiteral("#000000");
}

// The declarations shared by runs and empty lines: family, size, weight and italic. Runs always
// state a weight ("normal" when none applies); empty lines only a bold one.
QString TolvHtmlParserForDynamicHtml::fontStyle(const QString &size, bool weightAlways) const
{
    bool bold = false;
    bool italic = false;
    const QString family = cssFontFamily(attribute(QStringLiteral("f")), &bold, &italic);
    const QString variant = attribute(QStringLiteral("tt"));
    const int weight = fontWeightOf(variant);
    if (variant.contains(QLatin1String("italic")))
        italic = true;
    QString style = QStringLiteral("font-family:") + family + QStringLiteral(";font-size:") + size
        + QStringLiteral("px;");
    // A nonzero weight from the variant wins over both bold sources. For "b", any value but "0"
    // counts as on, an absent key included.
    if (weight != 0)
        style += QStringLiteral("font-weight:") + QString::number(weight) + QLatin1Char(';');
    else if (attribute(QStringLiteral("b")) != QLatin1String("0") || bold)
        style += QStringLiteral("font-weight:bold;");
    else if (weightAlways)
        style += QStringLiteral("font-weight:normal;");
    if (attribute(QStringLiteral("i")) != QLatin1String("0") || italic)
        style += QStringLiteral("font-style:italic;");
    return style;
}

QString TolvHtmlParserForDynamicHtml::convertRun(const QString &run)
{
    if (run.isEmpty())
        return QString();
    QString text = run;
    text.replace(QLatin1String("  "), QLatin1String("&nbsp; "));
    // An odd count from three up needs this second pass: three spaces become one entity and two
    // spaces, then two entities and one space.
    text.replace(QLatin1String("  "), QLatin1String("&nbsp; "));
    // Halves round up, so 12.5 gives 13; bounded first, the result stays within 6 to 176.
    const int size = qFloor(boundedSize(attribute(QStringLiteral("s"))) + 0.5);
    QString style = fontStyle(QString::number(size), true);
    if (attribute(QStringLiteral("u")) != QLatin1String("0"))
        style += QStringLiteral("text-decoration:underline;");
    style += QStringLiteral("color:") + color() + QLatin1Char(';');
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\" >") + text + QStringLiteral("</span>");
}

QString TolvHtmlParserForDynamicHtml::convertLine(const QString &lineHtml)
{
    return QStringLiteral("<div align=\"") + alignment() + QStringLiteral("\">") + lineHtml
        + QStringLiteral("</div>");
}

QString TolvHtmlParserForDynamicHtml::convertEmptyLines(int count)
{
    // Not rounded as in convertRun(): 12.5 stays "12.5".
    const QString size = QString::number(boundedSize(attribute(QStringLiteral("s"))), 'g', 6);
    QString html = QStringLiteral("<div style=\"") + fontStyle(size, false) + QStringLiteral("\">&nbsp;");
    for (int i = 0; i < count; ++i)
        html += QStringLiteral("<br />");
    return html + QStringLiteral("</div>");
}
