/*
 * Writes a block of user HTML into the page, wrapped in a div that carries the component's id and
 * classes. The same method serves the published site and the designer, and picks the code
 * according to whether the context has a screen. The div is written even when there is no active
 * code.
 */
#include "DataCompHtml.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompHtml)

DataCompHtml::DataCompHtml(QObject *parent)
    : DataComponent(parent)
    , mHtml(new HtmlCode(this))
{
}

void DataCompHtml::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(htmlMemberName(), mHtml);
}

QString DataCompHtml::displayName(int screen) const
{
    if (screen == 3)
        return QCoreApplication::translate("DataCompHtml", "HTML code zone");
    return QStringLiteral("HTML");
}

bool DataCompHtml::needsPlaceholderHeight() const
{
    return !mHtml->hasActiveCode();
}

void DataCompHtml::writeComponent(CompHtmlWriterContext *context)
{
    const QString classes = customCssClasses();
    QString opening = QStringLiteral("<div id=\"") + htmlId() + QStringLiteral("\" ");
    if (!classes.isEmpty())
        opening += QStringLiteral("class=\"") + classes + QLatin1Char('"');
    context->write(opening + QLatin1Char('>'));
    context->newLine();
    if (mHtml->hasActiveCode()) {
        // The designer runs the code only while its live preview is on.
        QString code = context->hasScreen() ? mHtml->codeForPreview(context->project())
                                            : mHtml->codeForSite(context->project());
        // The replacement works on a local copy, so the stored code keeps its placeholder and each
        // component gets its own element id.
        code.replace(QStringLiteral("{{slId}}"), elementId());
        context->replaceLangPlaceholder(code);
        // An empty write would still indent the line that follows.
        if (!code.isEmpty()) {
            // Code can still be empty here, for instance in the designer with live preview off.
            context->indent();
            context->write(code);
            context->unindent();
        }
    }
    context->newLine();
    context->write(QStringLiteral("</div>"));
    context->newLine();
}
