/*
 * Keeps a multi-line field's mandatory flag and length limit beside the common field data, and
 * renders them as a textarea tag. sync() carries both values to and from storage, and html() reads
 * them back for the page.
 */
#include "FormTextAreaObjectItem.h"

#include "LocalizedFormTextAreaItemData.h"
#include "MObject/MObjectContext.h"

#include <QCoreApplication>
#include <QPainter>

MOBJECT_REGISTER(FormTextAreaObjectItem)

FormTextAreaObjectItem::FormTextAreaObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormTextAreaObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    // These names are the stored format: renaming one would lose the value in pages already saved.
    context->sync(QStringLiteral("mandatory"), mMandatory);
    context->sync(QStringLiteral("max_char"), mMaxChar);
}

LocalizedDataItem *FormTextAreaObjectItem::newLangData() const
{
    return new LocalizedFormTextAreaItemData;
}

QString FormTextAreaObjectItem::html(CompHtmlWriterContext *context, int position) const
{
    // Id and name share this text, so a label and the posted data refer to the same field.
    const QString name = fieldName(position);
    return QStringLiteral("<textarea id=\"") + name + QStringLiteral("\" class=\"form-control\" name=\"") + name
           + QStringLiteral("\"  placeholder=\"") + htmlLabel(context) + QStringLiteral("\" rows=\"7\" ")
           + (mMandatory ? QStringLiteral("required ") : QString()) + QStringLiteral("maxlength=")
           + QString::number(mMaxChar) + QStringLiteral(" ></textarea>");
}

QString FormTextAreaObjectItem::typeLabel() const
{
    return QCoreApplication::translate("FormularyEditionWidget", "Text Area type");
}

QString FormTextAreaObjectItem::rowText(const QString &emptyText) const
{
    // Line breaks become spaces so that the row stays on one line.
    return FormCommonObjectItem::rowText(emptyText).replace(QLatin1Char('\n'), QLatin1Char(' '));
}
