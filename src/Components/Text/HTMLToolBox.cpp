/*
 * Scans rich text by hand for start tags and moves data between the HTML and the program's
 * objects. startTags() yields positions into the text, and the methods that rewrite it build a
 * separate result: the pieces between the changes are copied, with a running mark of how far the
 * source has been used. The text is assigned at the end, because an earlier change would shift the
 * positions still to be used. Links and images are stored as base64 of their XML in attributes,
 * and the lists returned for them follow the order of the placeholders left behind.
 */
#include "HTMLToolBox.h"

#include "platform/log/Log.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// These are the blanks of HTML itself. A no-break space is not among them, so it does not end a
// name or an unquoted value.
bool isHtmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

int skipSpaces(const QString &text, int at)
{
    while (at < text.size() && isHtmlSpace(text.at(at)))
        ++at;
    return at;
}

// Reads the attributes of a start tag from just after its name; false when the text ends
// before the tag does.
bool readAttributes(const QString &text, HTMLToolBox::StartTag *tag)
{
    const int size = text.size();
    int at = tag->nameEnd;
    for (;;) {
        // A slash between attributes counts as a blank, so the one in "<br/>" does not become an
        // attribute.
        while (at < size && (isHtmlSpace(text.at(at)) || text.at(at) == QLatin1Char('/')))
            ++at;
        if (at >= size)
            return false;
        if (text.at(at) == QLatin1Char('>')) {
            // The end is the position just after ">", so end - start is the length of the tag.
            tag->end = at + 1;
            return true;
        }
        HTMLToolBox::TagAttribute attribute;
        attribute.start = at;
        // The first character belongs to the name whatever it is, "=" included.
        int end = at + 1;
        while (end < size && !isHtmlSpace(text.at(end)) && text.at(end) != QLatin1Char('/')
               && text.at(end) != QLatin1Char('>') && text.at(end) != QLatin1Char('='))
            ++end;
        attribute.nameLength = end - at;
        attribute.end = end;
        // Blanks may stand on both sides of "=", so a = "b" reads as the name a with the value b.
        at = skipSpaces(text, end);
        if (at < size && text.at(at) == QLatin1Char('=')) {
            at = skipSpaces(text, at + 1);
            if (at >= size)
                return false;
            const QChar quote = text.at(at);
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                // A quoted value runs to the next quote of the same kind, so it may hold ">",
                // blanks and the other quote.
                const int close = text.indexOf(quote, at + 1);
                if (close < 0)
                    return false;
                // The value leaves the quotes out while the attribute's end includes the closing
                // one. For id="x1" starting at 0, the quote is at 3 and its partner at 6, which
                // gives valueStart 4, valueLength 2 and end 7.
                attribute.valueStart = at + 1;
                attribute.valueLength = close - at - 1;
                attribute.end = close + 1;
            } else {
                int valueEnd = at;
                // An unquoted value ends at a blank or ">", but a slash belongs to it, as in
                // href=a/b.
                while (valueEnd < size && !isHtmlSpace(text.at(valueEnd)) && text.at(valueEnd) != QLatin1Char('>'))
                    ++valueEnd;
                attribute.valueStart = at;
                attribute.valueLength = valueEnd - at;
                attribute.end = valueEnd;
            }
            at = attribute.end;
        } else {
            // The blanks skipped while looking for "=" are read again by the outer loop, which
            // does no harm.
            at = end;
        }
        tag->attributes.append(attribute);
    }
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The character of a numeric reference's digits, or 0 when they name none.
uint referencedCode(QStringView digits, uint base)
{
    if (digits.isEmpty())
        return 0;
    uint code = 0;
    for (const QChar c : digits) {
        const ushort u = c.unicode();
        // Starting at the base makes a character that is no digit fail the test below. A letter in
        // a decimal number fails it too, since "a" counts as 10.
        uint digit = base;
        if (isAsciiDigit(c))
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        if (digit >= base)
            return 0;
        // The digits "60" in base 16 give 6 * 16 + 0 = 96, the backtick. The code is at most
        // 0x10FFFF before this step, so the product fits in 32 bits.
        code = code * base + digit;
        // Checked at each digit, so that a long number never wraps round to a character.
        if (code > 0x10FFFF)
            return 0;
    }
    // The stored text is saved as XML.
    return StringUtils::isXmlCharacter(code) ? code : 0;
}

// The text of the reference between "&" and ";", or a null string when it is none. The editor's
// library writes "&", "<", ">" and quotes by name and every other character it escapes, the
// backtick among them, by number.
QString referencedText(QStringView reference)
{
    if (reference.startsWith(QLatin1Char('#'))) {
        const bool hex = reference.size() > 1
                         && (reference.at(1) == QLatin1Char('x') || reference.at(1) == QLatin1Char('X'));
        // Skips "#" or "#x". When no digits follow, the code is 0 and the reference counts as
        // none.
        const uint code = referencedCode(reference.mid(hex ? 2 : 1), hex ? 16 : 10);
        return code ? QString::fromUcs4(&code, 1) : QString();
    }
    static const struct
    {
        QLatin1String name;
        char character;
    } names[] = {{QLatin1String("amp"), '&'}, {QLatin1String("lt"), '<'}, {QLatin1String("gt"), '>'},
                 {QLatin1String("quot"), '"'}};
    // Names are compared with their case, so "AMP" is not found. A name outside the table gives a
    // null string, and attributeText() then leaves the reference as written.
    for (const auto &named : names) {
        if (reference == named.name)
            return QString(QLatin1Char(named.character));
    }
    return QString();
}

// The value of an attribute of the tag, entities read; empty when it is missing.
QString readValue(const QString &text, const HTMLToolBox::StartTag &tag, QLatin1String name)
{
    const HTMLToolBox::TagAttribute *attribute = tag.attribute(text, name);
    return attribute ? HTMLToolBox::attributeText(HTMLToolBox::attributeValue(text, *attribute).toString()) : QString();
}

} // namespace

// The first attribute of that name wins, as in HTML, whatever its case. The pointer leads into
// this tag's own list, so it is valid as long as the tag lives and its list is unchanged.
const HTMLToolBox::TagAttribute *HTMLToolBox::StartTag::attribute(const QString &text, QLatin1String name) const
{
    for (const TagAttribute &attribute : attributes) {
        if (attributeName(text, attribute).compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    }
    return nullptr;
}

QStringView HTMLToolBox::attributeName(const QString &text, const TagAttribute &attribute)
{
    return QStringView(text).mid(attribute.start, attribute.nameLength);
}

QStringView HTMLToolBox::attributeValue(const QString &text, const TagAttribute &attribute)
{
    // A negative start marks an attribute written without a value.
    if (attribute.valueStart < 0)
        return QStringView();
    return QStringView(text).mid(attribute.valueStart, attribute.valueLength);
}

// Gives the start tags in the order of the text, with an empty list of names meaning every name.
// The positions hold for exactly this text, so callers must not change it while they use them.
QVector<HTMLToolBox::StartTag> HTMLToolBox::startTags(const QString &text, const QVector<QLatin1String> &names)
{
    static const QLatin1String rawTextElements[] = {QLatin1String("script"), QLatin1String("style")};
    QVector<StartTag> tags;
    const int size = text.size();
    int at = text.indexOf(QLatin1Char('<'));
    while (at >= 0 && at + 1 < size) {
        // Tags inside a comment are not reported. A comment that is not closed ends the scan, and
        // the tags found before it are still returned.
        if (QStringView(text).mid(at, 4) == QLatin1String("<!--")) {
            const int close = text.indexOf(QLatin1String("-->"), at + 4);
            if (close < 0)
                break;
            at = text.indexOf(QLatin1Char('<'), close + 3);
            continue;
        }
        // An end tag, a declaration or a lone "<" of the text.
        if (!isAsciiLetter(text.at(at + 1))) {
            at = text.indexOf(QLatin1Char('<'), at + 1);
            continue;
        }
        StartTag tag;
        tag.start = at;
        tag.nameEnd = at + 1;
        while (tag.nameEnd < size && !isHtmlSpace(text.at(tag.nameEnd)) && text.at(tag.nameEnd) != QLatin1Char('/')
               && text.at(tag.nameEnd) != QLatin1Char('>'))
            ++tag.nameEnd;
        // The text ended inside this tag, so no complete tag can follow.
        if (!readAttributes(text, &tag))
            break;
        const QStringView name = QStringView(text).mid(at + 1, tag.nameEnd - at - 1);
        int next = tag.end;
        // The content of a script or style element is not markup, so a "<" in it must not be read
        // as a tag. The scan goes on at the closing tag, or stops when there is none. This happens
        // before the filter by name, so it holds also when these elements were not asked for.
        for (const QLatin1String raw : rawTextElements) {
            if (name.compare(raw, Qt::CaseInsensitive) != 0)
                continue;
            QString closing = QStringLiteral("</");
            closing += raw;
            const int close = text.indexOf(closing, next, Qt::CaseInsensitive);
            next = close < 0 ? size : close;
        }
        const auto named = [&name](QLatin1String wanted) { return name.compare(wanted, Qt::CaseInsensitive) == 0; };
        if (names.isEmpty() || std::any_of(names.cbegin(), names.cend(), named))
            tags.append(tag);
        at = text.indexOf(QLatin1Char('<'), next);
    }
    return tags;
}

// Gives a new object that belongs to the caller, or null after logging the reason when the data
// cannot be decoded, names another class or cannot be read.
MObject *HTMLToolBox::objectFromBase64Xml(const QString &base64, const QString &expectedClass)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        SLLOG(LogFailure) << QStringLiteral("Rich text: undecodable object attribute") << expectedClass;
        return nullptr;
    }
    const QString xml = QString::fromUtf8(*decoded);
    const QString className = MObject::classNameOfXmlDatas(xml);
    // The class is compared before an instance is made, so data of another class creates no
    // object.
    if (className != expectedClass) {
        SLLOG(LogFailure) << QStringLiteral("Rich text: object of class") << className
                          << QStringLiteral("dropped where") << expectedClass << QStringLiteral("belongs");
        return nullptr;
    }
    MObject *object = MObject::newInstanceFromXmlData(xml);
    if (!object)
        SLLOG(LogFailure) << QStringLiteral("Rich text: unreadable object of class") << className;
    return object;
}

// The counterpart of objectFromBase64Xml(): XML, then UTF-8, then base64. Base64 is plain ASCII,
// so Latin-1 loses nothing; whether the XML could be written is reported through ok.
QString HTMLToolBox::base64Xml(const MObject *object, bool *ok)
{
    return QString::fromLatin1(object->toString(QStringLiteral("dump"), true, true, ok).toUtf8().toBase64());
}

// Reads each reference once and does not read the result again, so "&amp;lt;" becomes "&lt;" and
// not "<". What is no known reference is copied unchanged.
QString HTMLToolBox::attributeText(const QString &escaped)
{
    const int size = escaped.size();
    QString text;
    text.reserve(size);
    int copied = 0;
    int ampersand = escaped.indexOf(QLatin1Char('&'));
    while (ampersand >= 0) {
        int end = ampersand + 1;
        if (end < size && escaped.at(end) == QLatin1Char('#'))
            ++end;
        while (end < size && (isAsciiLetter(escaped.at(end)) || isAsciiDigit(escaped.at(end))))
            ++end;
        if (end < size && escaped.at(end) == QLatin1Char(';')) {
            const QString character = referencedText(QStringView(escaped).mid(ampersand + 1, end - ampersand - 1));
            if (!character.isNull()) {
                text += QStringView(escaped).mid(copied, ampersand - copied);
                text += character;
                copied = end + 1;
            }
        }
        // The search goes on where the reading stopped, not after it, so in "&&amp;" the second
        // ampersand is still found and the result is "&&".
        ampersand = escaped.indexOf(QLatin1Char('&'), end);
    }
    text += QStringView(escaped).mid(copied);
    return text;
}

// Replaces the whole data-sl-link attribute, name and quotes included, by [LINK], so the tag reads
// like <a [LINK] href="x">. The nth placeholder belongs to the nth link of the list, and the
// caller owns the links.
QList<EntityLink *> HTMLToolBox::linksToPlaceholders(QString &text)
{
    QList<EntityLink *> links;
    QString result;
    int copied = 0;
    const QVector<StartTag> tags = startTags(text, {QLatin1String("a")});
    for (const StartTag &tag : tags) {
        const TagAttribute *data = tag.attribute(text, QLatin1String("data-sl-link"));
        if (!data)
            continue;
        MObject *object = objectFromBase64Xml(attributeValue(text, *data).toString(), QStringLiteral("EntityLink"));
        auto *link = qobject_cast<EntityLink *>(object);
        if (!link)
            delete object;
        // The attribute goes even when its link was unreadable. No placeholder is written then,
        // which keeps the placeholders and the list equal in number.
        result += QStringView(text).mid(copied, data->start - copied);
        if (link) {
            result += QStringLiteral("[LINK]");
            links << link;
        }
        copied = data->end;
    }
    result += QStringView(text).mid(copied);
    text = result;
    return links;
}

// Replaces all attributes of a stored image by [IMG], and the caller owns the images returned.
// Size, title and style are taken from the tag and set over what the decoded object held.
QList<EntityRefImageTexted *> HTMLToolBox::imagesToPlaceholders(QString &text)
{
    QList<EntityRefImageTexted *> images;
    QString result;
    int copied = 0;
    const QVector<StartTag> tags = startTags(text, {QLatin1String("img")});
    for (const StartTag &tag : tags) {
        // The attributes stand between "<img" and " />", one blank on each side.
        const int first = tag.nameEnd + 1;
        // This is the blank before "/>". In <img a="b" /> the name ends at 4 and the tag at 13, so
        // first is 5 and last is 10, and the result is <img [IMG] />. A tag that is not written
        // this way is left whole.
        const int last = tag.end - 3;
        if (first > last || !isHtmlSpace(text.at(tag.nameEnd)) || !isHtmlSpace(text.at(last))
            || text.at(last + 1) != QLatin1Char('/'))
            continue;
        MObject *object = objectFromBase64Xml(readValue(text, tag, QLatin1String("data-sl-image")),
                                              QStringLiteral("EntityRefImageTexted"));
        auto *image = qobject_cast<EntityRefImageTexted *>(object);
        if (!image)
            delete object;
        result += QStringView(text).mid(copied, first - copied);
        // Set before the image is tested, so the attributes of an unreadable image are dropped
        // too, without a placeholder.
        copied = last;
        if (!image)
            continue;
        ImageTransformation &transformation = image->transformation();
        const QString width = readValue(text, tag, QLatin1String("width"));
        if (readValue(text, tag, QLatin1String("data-sl-percent-mode")) == QLatin1String("true")) {
            transformation.setPercentMode(true);
            transformation.setPercentage(QString(width).remove(QLatin1Char('%')).toDouble());
        } else {
            transformation.setPercentMode(false);
            transformation.setPercentage(0);
            transformation.setFixedSize(QSize(width.toInt(), readValue(text, tag, QLatin1String("height")).toInt()));
        }
        image->setTooltip(readValue(text, tag, QLatin1String("title")));
        image->setStyle(readValue(text, tag, QLatin1String("style")));
        result += QStringLiteral("[IMG]");
        images << image;
    }
    result += QStringView(text).mid(copied);
    text = result;
    return images;
}

QString HTMLToolBox::removeTags(const QString &text)
{
    // Removes the tags and keeps the text between them, so "a <b>bold</b> word" becomes "a bold
    // word". Entities stay as they are written.
    static const QRegularExpression expression(QStringLiteral("<[^>]*>"));
    return QString(text).remove(expression);
}

void HTMLToolBox::removeUnknownFontFamilies(QString &text)
{
    // Read in the style attribute only; a declaration without its ";" is left alone.
    static const QRegularExpression expression(QStringLiteral("font-family:\\s(?<cap>[^;\">]*?);"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Families compared as CSS reads them: a span keeps a font in whatever form it was written.
    QList<QStringList> known;
    const QStringList editorFamilies = WebFontManager::instance()->editorFontFamilies();
    for (const QString &family : editorFamilies)
        known << HTMLUtils::cssFontFamilies(family);
    QString result;
    int copied = 0;
    const QVector<StartTag> spans = startTags(text, {QLatin1String("span")});
    for (const StartTag &span : spans) {
        const TagAttribute *style = span.attribute(text, QLatin1String("style"));
        if (!style || style->valueStart < 0)
            continue;
        const QRegularExpressionMatch match = expression.match(attributeValue(text, *style).toString());
        // Whole family lists are compared, so the names and their order must agree with a family
        // of the editor for the declaration to stay.
        if (!match.hasMatch() || known.contains(HTMLUtils::cssFontFamilies(match.captured(QStringLiteral("cap")))))
            continue;
        // The match counts from the start of the value, so valueStart is added to get a position
        // in the text. The cut runs from "font-family" through its ";", which turns "color: red;
        // font-family: Foo;" into "color: red; " when Foo is unknown.
        result += QStringView(text).mid(copied, style->valueStart + match.capturedStart() - copied);
        copied = style->valueStart + match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    text = result;
}

// Removes class names that are not text styles of the project and returns a new object for each
// style still used, once and in the order of first use. The caller owns these objects.
QList<EntityTextStyle *> HTMLToolBox::styleExtractorAndCleaner(QString &text)
{
    static const QRegularExpression word(QStringLiteral("[^\\s]+"));
    const QStringList known = TextStyleManager::instance()->styleIds();
    QStringList used;
    QString result;
    int copied = 0;
    const QVector<StartTag> tags = startTags(text, {});
    for (const StartTag &tag : tags) {
        const TagAttribute *attribute = tag.attribute(text, QLatin1String("class"));
        // The editor writes its values in double quotes; a value written otherwise stays.
        if (!attribute || attribute->valueStart < 1 || text.at(attribute->valueStart - 1) != QLatin1Char('"'))
            continue;
        QStringList kept;
        int first = -1;
        int last = -1;
        QRegularExpressionMatchIterator words = word.globalMatch(attributeValue(text, *attribute).toString());
        while (words.hasNext()) {
            const QRegularExpressionMatch match = words.next();
            const QString name = match.captured();
            // Further classes are logged, yet a known one among them is kept like the first.
            if (first >= 0) {
                SLLOG(LogProgrammingError)
                    << QStringLiteral("Problem : several classes, a <p> can have one style only... ( 2nd class : ")
                        + name + QLatin1Char(')');
            } else {
                first = match.capturedStart();
            }
            last = match.capturedEnd();
            if (!known.contains(name))
                continue;
            kept << name;
            if (!used.contains(name))
                used << name;
        }
        // Blanks around the names stay.
        if (first < 0)
            continue;
        // Replaces the range from the first name to the end of the last by the known names. With
        // p1 known, " old p1 " has first 1 and last 7 and becomes " p1 ". When no name is known
        // the range is emptied and the attribute itself stays.
        result += QStringView(text).mid(copied, attribute->valueStart + first - copied);
        result += kept.join(QLatin1Char(' '));
        copied = attribute->valueStart + last;
    }
    result += QStringView(text).mid(copied);
    text = result;

    QList<EntityTextStyle *> styles;
    for (const QString &id : qAsConst(used))
        styles << new EntityTextStyle(id);
    return styles;
}
