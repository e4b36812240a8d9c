/*
 * Writes a one-line input whose kind decides both its posted name and its HTML type. The kind
 * reaches the name through fieldNamePrefix(), which the base class's fieldName() puts in front.
 * setTypeField() lets in only the kinds of typeFields(), and sync() sends a kind it has just read
 * through the same test.
 */
#include "FormLineEditObjectItem.h"

#include "LocalizedFormLineEditItemData.h"
#include "MObject/MObjectContext.h"

#include <QCoreApplication>
#include <QPainter>

MOBJECT_REGISTER(FormLineEditObjectItem)

FormLineEditObjectItem::FormLineEditObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormLineEditObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("type_ln_field"), mTypeField);
    context->sync(QStringLiteral("max_char"), mMaxChar);
    context->sync(QStringLiteral("mandatory"), mMandatory);
    // The kind becomes part of field names in the page and in the PHP handler: a
    // page file may hold anything there.
    if (context->isReadingMode())
        setTypeField(mTypeField);
}

LocalizedDataItem *FormLineEditObjectItem::newLangData() const
{
    return new LocalizedFormLineEditItemData;
}

const QStringList &FormLineEditObjectItem::typeFields()
{
    // Built once and returned by reference. A new kind has to be added here, or setTypeField()
    // turns it into the plain field.
    static const QStringList types = {QString(),
                                      QStringLiteral("firstname"),
                                      QStringLiteral("lastname"),
                                      QStringLiteral("address"),
                                      QStringLiteral("phone"),
                                      QStringLiteral("mail"),
                                      QStringLiteral("number"),
                                      QStringLiteral("url")};
    return types;
}

void FormLineEditObjectItem::setTypeField(const QString &type)
{
    // sync() passes the member itself as the argument; that works because the chosen value is a
    // separate copy before it is assigned.
    mTypeField = typeFields().contains(type) ? type : QString();
}

QString FormLineEditObjectItem::html(CompHtmlWriterContext *context, int position) const
{
    const QString name = fieldName(position);
    QString type;
    // The other kinds, such as "phone" or "address", stay plain text inputs and differ only in
    // their name: "phone" at position 4 posts as "phone_field_4".
    if (mTypeField == QLatin1String("mail"))
        type = QStringLiteral("type=\"email\" ");
    else if (mTypeField == QLatin1String("number"))
        type = QStringLiteral("type=\"number\" ");
    else if (mTypeField == QLatin1String("url"))
        type = QStringLiteral("type=\"url\" ");
    else
        type = QStringLiteral("type=\"text\" ");

    // For a mandatory field the pattern asks for at least one character that is not a space, since
    // "required" alone would accept a text of blanks.
    return QStringLiteral("<input id=\"") + name + QStringLiteral("\" name=\"") + name
           + QStringLiteral("\" class=\"form-control\" ") + type + QStringLiteral(" placeholder=\"")
           + htmlLabel(context) + QStringLiteral("\" ")
           + (mMandatory ? QStringLiteral("required pattern=\".*\\S+.*\" ") : QString())
           + QStringLiteral("maxlength=") + QString::number(mMaxChar) + QStringLiteral(" >");
}

QString FormLineEditObjectItem::typeLabel() const
{
    return QCoreApplication::translate("FormularyEditionWidget", "Line edit type");
}

