#include "HTMLToolBox.h"

#include "platform/log/Log.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QRegularExpression>

namespace {

// The value of an attribute inside a run of attributes; empty when it is missing.
QString attributeValue(const QString &attributes, const QString &name)
{
    const QRegularExpression expression(QStringLiteral("(?:^|\\s)") + QRegularExpression::escape(name)
                                        + QStringLiteral("=\"([^\"]*)\""),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(attributes);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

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

QString HTMLToolBox::base64Xml(const MObject *object)
{
    return QString::fromLatin1(object->toString(QStringLiteral("dump"), true, true).toUtf8().toBase64());
}

QString HTMLToolBox::attributeText(const QString &escaped)
{
    QString text = escaped;
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QList<EntityLink *> HTMLToolBox::linksToPlaceholders(QString &text)
{
    static const QRegularExpression expression(
        QStringLiteral("<a\\s[^>]*?(?<data>data-sl-link=\"(?<cap>.*?)\")"),
        QRegularExpression::CaseInsensitiveOption);
    QList<EntityLink *> links;
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        MObject *object = objectFromBase64Xml(match.captured(QStringLiteral("cap")), QStringLiteral("EntityLink"));
        auto *link = qobject_cast<EntityLink *>(object);
        if (!link)
            delete object;
        result += text.mid(copied, match.capturedStart(QStringLiteral("data")) - copied);
        if (link) {
            result += QStringLiteral("[LINK]");
            links << link;
        }
        copied = match.capturedEnd(QStringLiteral("data"));
    }
    result += text.mid(copied);
    text = result;
    return links;
}

QList<EntityRefImageTexted *> HTMLToolBox::imagesToPlaceholders(QString &text)
{
    static const QRegularExpression expression(QStringLiteral("<img\\s([^>]*?)\\s/>"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<EntityRefImageTexted *> images;
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString attributes = match.captured(1);
        MObject *object = objectFromBase64Xml(attributeValue(attributes, QStringLiteral("data-sl-image")),
                                              QStringLiteral("EntityRefImageTexted"));
        auto *image = qobject_cast<EntityRefImageTexted *>(object);
        if (!image)
            delete object;
        result += text.mid(copied, match.capturedStart(1) - copied);
        copied = match.capturedEnd(1);
        if (!image)
            continue;
        ImageTransformation &transformation = image->transformation();
        const QString width = attributeValue(attributes, QStringLiteral("width"));
        if (attributeValue(attributes, QStringLiteral("data-sl-percent-mode")) == QLatin1String("true")) {
            transformation.setPercentMode(true);
            transformation.setPercentage(QString(width).remove(QLatin1Char('%')).toDouble());
        } else {
            transformation.setPercentMode(false);
            transformation.setPercentage(0);
            transformation.setFixedSize(
                QSize(width.toInt(), attributeValue(attributes, QStringLiteral("height")).toInt()));
        }
        image->setTooltip(attributeText(attributeValue(attributes, QStringLiteral("title"))));
        image->setStyle(attributeText(attributeValue(attributes, QStringLiteral("style"))));
        result += QStringLiteral("[IMG]");
        images << image;
    }
    result += text.mid(copied);
    text = result;
    return images;
}

QString HTMLToolBox::removeTags(const QString &text)
{
    static const QRegularExpression expression(QStringLiteral("<[^>]*>"));
    return QString(text).remove(expression);
}

void HTMLToolBox::removeUnknownFontFamilies(QString &text)
{
    // The value stops at the end of the style attribute, so that a declaration without its
    // ";" never takes the text after the tag with it.
    static const QRegularExpression expression(
        QStringLiteral("<span\\s[^>]*?(?<data>font-family:\\s(?<cap>[^;\">]*?);)"),
        QRegularExpression::CaseInsensitiveOption);
    // Families compared as CSS reads them: a span keeps a font in whatever form it was written.
    QList<QStringList> known;
    const QStringList editorFamilies = WebFontManager::instance()->editorFontFamilies();
    for (const QString &family : editorFamilies)
        known << HTMLUtils::cssFontFamilies(family);
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (known.contains(HTMLUtils::cssFontFamilies(match.captured(QStringLiteral("cap")))))
            continue;
        result += text.mid(copied, match.capturedStart(QStringLiteral("data")) - copied);
        copied = match.capturedEnd(QStringLiteral("data"));
    }
    result += text.mid(copied);
    text = result;
}

QList<EntityTextStyle *> HTMLToolBox::styleExtractorAndCleaner(QString &text)
{
    static const QRegularExpression expression(
        QStringLiteral("<[^>]*?class=\"\\s*?(?<cap>[^\"\\s]+(\\s+[^\"\\s]+)*?)\\s*?\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression word(QStringLiteral("[^\\s]+"), QRegularExpression::CaseInsensitiveOption);
    const QStringList known = TextStyleManager::instance()->styleIds();
    QStringList used;
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QStringList kept;
        int index = 0;
        QRegularExpressionMatchIterator words = word.globalMatch(match.captured(QStringLiteral("cap")));
        while (words.hasNext()) {
            const QString name = words.next().captured();
            if (index++ > 0) {
                SLLOG(LogProgrammingError)
                    << QStringLiteral("Problem : several classes, a <p> can have one style only... ( 2nd class : ")
                        + name + QLatin1Char(')');
            }
            if (!known.contains(name))
                continue;
            kept << name;
            if (!used.contains(name))
                used << name;
        }
        result += text.mid(copied, match.capturedStart(QStringLiteral("cap")) - copied);
        result += kept.join(QLatin1Char(' '));
        copied = match.capturedEnd(QStringLiteral("cap"));
    }
    result += text.mid(copied);
    text = result;

    QList<EntityTextStyle *> styles;
    for (const QString &id : qAsConst(used))
        styles << new EntityTextStyle(id);
    return styles;
}
