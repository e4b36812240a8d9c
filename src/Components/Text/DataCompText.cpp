/*
 * Writes a text component to the page: first the CSS of its box, then a div with the published
 * text for the context's language. The box settings are child objects that the constructor creates
 * and gives their defaults, and that sync passes to the context under their own keys.
 */
#include "DataCompText.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/Localized/LocalizedDataText.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompText)

DataCompText::DataCompText(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
    , mInternalMargin(new ComponentMargin(this))
    , mBackground(new ComponentBackground(this))
    , mBorder(new ComponentBorder(this))
{
    // A new component starts with an inner margin of 10 and an outer one of 0.
    mInternalMargin->resetGlobal(10);
    mExternalMargin->resetGlobal(0);
}

void DataCompText::sync(MObjectContext *context)
{
    context->sync(QStringLiteral("internal_margin"), mInternalMargin);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("background"), mBackground);
    context->sync(QStringLiteral("border"), mBorder);
    context->sync(QStringLiteral("ft_indexed"), mFtIndexed);
    DataComponent::sync(context);
}

bool DataCompText::isFullTextIndexed() const
{
    return mFtIndexed;
}

void DataCompText::writeComponent(CompHtmlWriterContext *context)
{
    const QString id = htmlId();
    CompCSSWriter &css = context->cssWriter();
    QString prefix;
    prefix.reserve(id.size() + 1);
    prefix += QLatin1Char('#');
    prefix += id;
    // The prefix has to be set before the write calls, which put their rules under this
    // component's id. The external margin is not written here.
    css.setPrefix(prefix);
    css.writePadding(mInternalMargin);
    css.writeBorder(mBorder);
    css.writeBackground(mBackground);

    const QString cssClass = context->componentCssClass();
    const QString customClasses = customCssClasses();
    QString open;
    // The fixed parts take 9, 9 and 11 characters, 29 in all, so the 32 reserved for them let the
    // string grow without another allocation.
    open.reserve(id.size() + cssClass.size() + customClasses.size() + 32);
    open += QLatin1String("<div id=\"");
    open += id;
    open += QLatin1String("\" class=\"");
    open += cssClass;
    open += customClasses;
    open += QLatin1String(" clearfix\">");
    context->write(open);
    context->newLine();
    context->indent();
    // When there is no text record for the language, the cast gives null and the div is left
    // empty, but it is still opened and closed.
    if (auto *text = qobject_cast<LocalizedDataText *>(getLangData(context->lang()))) {
        context->write(text->publishedHtml(context));
        context->newLine();
    }
    context->unindent();
    context->write(QStringLiteral("</div>"));
    context->newLine();
}

QString DataCompText::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Text");
}

LocalizedData *DataCompText::newLangData() const
{
    return new LocalizedDataText;
}
