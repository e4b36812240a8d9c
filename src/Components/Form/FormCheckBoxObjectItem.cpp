/*
 * Builds the HTML of a form's check box and stores its mandatory flag after the base class's data.
 * html() takes the input's name from fieldName() and its text from htmlLabel(), so the position
 * and the language come from the caller. newLangData() chooses the class of the record that holds
 * the label.
 */
#include "FormCheckBoxObjectItem.h"

#include "LocalizedFormCheckBoxItemData.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "zarncommon/Text/StringUtils.h"

#include <QCoreApplication>
#include <QPainter>

MOBJECT_REGISTER(FormCheckBoxObjectItem)

FormCheckBoxObjectItem::FormCheckBoxObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormCheckBoxObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("mandatory"), mMandatory);
}

LocalizedDataItem *FormCheckBoxObjectItem::newLangData() const
{
    return new LocalizedFormCheckBoxItemData;
}

QString FormCheckBoxObjectItem::html(CompHtmlWriterContext *context, int position) const
{
    // At position 3 the name is "field_3", as this kind adds no prefix.
    const QString input = StringUtils::fillTemplate(
        QStringLiteral("<input type=\"checkbox\" name=\"{{NAME}}\"{{REQUIRED}}>"),
        {{QStringLiteral("{{NAME}}"), fieldName(position)},
         {QStringLiteral("{{REQUIRED}}"), mMandatory ? QStringLiteral(" required ") : QString()}});

    QString text;
    {
        // The writer points at text, so this block ends its life before text is returned.
        IndentedTextWriter writer(&text);
        writer.write(QStringLiteral("<div class=\"checkbox sl-checkbox\">"));
        writer.newLine();
        writer.indent();
        // The input sits inside the label element, so a click on the text ticks the box without an
        // id to link them.
        writer.write(QStringLiteral("<label>"));
        writer.newLine();
        writer.indent();
        writer.write(input);
        writer.newLine();
        writer.write(htmlLabel(context));
        writer.newLine();
        writer.unindent();
        writer.write(QStringLiteral("</label>"));
        writer.newLine();
        writer.unindent();
        writer.write(QStringLiteral("</div>"));
    }
    return text;
}

QString FormCheckBoxObjectItem::typeLabel() const
{
    return QCoreApplication::translate("FormularyEditionWidget", "CheckBox type");
}

