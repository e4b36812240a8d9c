/*
 * Turns a typed list of choices into an HTML drop-down. entries() splits and cleans the text of
 * one language, entriesOrFallback() looks in the site's other languages when that gives nothing,
 * and html() writes the label as the empty first choice, then one option per entry. An entry may
 * carry its own posted value behind a "|".
 */
#include "FormComboBoxObjectItem.h"

#include "LocalizedFormComboBoxItemData.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>
#include <QPainter>

MOBJECT_REGISTER(FormComboBoxObjectItem)

namespace {

const QString OptionIndent = QStringLiteral("\t\t\t\t\t\t");

} // namespace

FormComboBoxObjectItem::FormComboBoxObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormComboBoxObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("mandatory"), mMandatory);
}

LocalizedDataItem *FormComboBoxObjectItem::newLangData() const
{
    return new LocalizedFormComboBoxItemData;
}

QStringList FormComboBoxObjectItem::entries(const QString &lang) const
{
    const auto *data = qobject_cast<const LocalizedFormComboBoxItemData *>(labelData(lang));
    if (!data)
        return {};
    // Commas and line breaks both separate entries, and empty parts are dropped: "Red,Green,,Blue"
    // gives three. The replacement works on a copy, so the record keeps its text as typed.
    QStringList parts = QString(data->values()).replace(QLatin1Char(','), QLatin1Char('\n'))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = HTMLUtils::textWithoutHtmlTags(part, false);
    return parts;
}

QStringList FormComboBoxObjectItem::entriesOrFallback(CompHtmlWriterContext *context) const
{
    const QString lang = context->lang();
    QStringList held = entries(lang);
    // Any entry of its own keeps a language from borrowing, even when another language has more.
    if (!held.isEmpty() || !context->project())
        return held;

    QStringList candidates = context->project()->langs();
    candidates.removeAll(lang);
    const QString english = QStringLiteral("en");
    if (candidates.contains(english)) {
        const QStringList inEnglish = entries(english);
        if (inEnglish.size() > held.size())
            held = inEnglish;
        candidates.removeAll(english);
    }
    // Only a strictly longer list replaces the one held, so English, tried first, wins ties: with
    // three entries in "en", a French list of three is passed over and one of four is taken.
    for (const QString &other : qAsConst(candidates)) {
        const QStringList list = entries(other);
        if (list.size() > held.size())
            held = list;
    }
    return held;
}

QString FormComboBoxObjectItem::html(CompHtmlWriterContext *context, int position) const
{
    const QString name = fieldName(position);
    const QString label = htmlLabel(context);
    QStringList list = entriesOrFallback(context);
    // Without this the empty first option would be the sole choice, and the browser refuses that
    // one on a required list, so the form could not be sent.
    if (mMandatory && list.isEmpty())
        list << QStringLiteral("Choice 1");

    QString out = QStringLiteral("<select id=\"") + name + QStringLiteral("\" name=\"") + name + QStringLiteral("\" ")
                  + (mMandatory ? QStringLiteral("required ") : QString()) + QStringLiteral("class=\"form-control\" >\n");
    out += OptionIndent + QStringLiteral("<option selected value=\"\">")
           + (label.isEmpty() ? QStringLiteral("&nbsp;") : label) + QStringLiteral("</option>\n");
    for (const QString &entry : qAsConst(list)) {
        QString shown = entry;
        QString value = entry.simplified();
        const int bar = entry.lastIndexOf(QLatin1Char('|'));
        // "Red|r" shows "Red" and posts "r"; "a|b|c" splits at the last bar into "a|b" and "c".
        // With no bar, or one only at the start, the whole entry is both text and value.
        if (bar > 0) {
            shown = entry.left(bar);
            value = entry.mid(bar + 1).simplified();
        }
        out += OptionIndent + QStringLiteral("<option value=\"") + value + QStringLiteral("\">") + shown
               + QStringLiteral("</option>\n");
    }
    out += QStringLiteral("\t\t\t\t\t</select>");
    return out;
}

QString FormComboBoxObjectItem::typeLabel() const
{
    return QCoreApplication::translate("FormularyEditionWidget", "List type");
}

