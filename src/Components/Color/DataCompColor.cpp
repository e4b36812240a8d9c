/*
 * Holds the settings of a colour zone, exchanges them with a sync context and writes the zone as
 * HTML with its CSS rules. The constructor makes the property objects as QObject children, so they
 * live exactly as long as the record. generateHtml combines them: the link wraps everything, and
 * the height, border and gradient become rules for the inner div's id.
 */
#include "DataCompColor.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompColor)

DataCompColor::DataCompColor(QObject *parent)
    : DataComponent(parent)
    , mLink(new EntityLink(this))
    , mHeightZone(new IntPropertyAccordingScreen(this))
    , mGradient(new GradientProperties(this))
    , mBorder(new ComponentBorder(this))
    , mExternalMargin(new ComponentMargin(this))
{
    mHeightZone->reset(50, true);
    // Only y changes between the two points, so the default gradient runs vertically.
    mGradient->setStartPoint(QPointF(0, 0));
    mGradient->setEndPoint(QPointF(0, 100));
    mGradient->setColor1(QColor(QStringLiteral("#5ba1f9")));
    mGradient->setColor2(QColor(QStringLiteral("#226fdb")));
    mGradient->setHasGradient(true);
}

QString DataCompColor::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    if (screen == 1)
        return QCoreApplication::translate("DataCompColor", "Color zone short name");
    return QCoreApplication::translate("DataCompColor", "Color zone");
}

void DataCompColor::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    // Each key names its property in the synced data; renaming one would break the match with data
    // written under the old key.
    context->sync(QStringLiteral("link"), mLink);
    context->sync(QStringLiteral("height_zone"), mHeightZone);
    context->sync(QStringLiteral("gradient"), mGradient);
    context->sync(QStringLiteral("border"), mBorder);
    context->sync(QStringLiteral("ext_margin"), mExternalMargin);
}

QStringList DataCompColor::heightCssDeclarations() const
{
    // Works on a local copy, otherwise the border widths would be added to the stored height again
    // at each call. A height of 50 with borders of 2 and 3 gives 55.
    IntPropertyAccordingScreen height;
    height.copyFrom(mHeightZone);
    height.addTopAndBottom(mBorder->width());
    return height.cssDeclarations(QStringLiteral("height"));
}

void DataCompColor::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    if (!writer)
        return;
    // Kept in a variable so that the opening and closing anchor tags depend on the same answer.
    const bool linked = !mLink->isEmpty();
    if (linked)
        writer->write(QStringLiteral("<a ") + mLink->pageLinkAttributes(context, 2) + QLatin1Char('>'));
    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::OpenDiv, this, context, writer, QString());

    const QString selector = QLatin1Char('#') + htmlId();
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, selector, heightCssDeclarations());
    HTMLFormatingUtils::writeBorderCSS(context, selector, mBorder);
    HTMLFormatingUtils::addCSSRule(context, selector, mGradient->css());

    QString opening = QStringLiteral("<div id=\"") + htmlId() + QStringLiteral("\" ");
    const QString classes = customCssClasses();
    if (!classes.isEmpty())
        opening += QStringLiteral("class=\"") + classes + QLatin1Char('"');
    // The div has no content, so its visible height comes from the CSS rules written above.
    writer->write(opening + QStringLiteral("></div>"));
    writer->newLine();

    HTMLFormatingUtils::writeDiv(HTMLFormatingUtils::CloseDiv, this, context, writer, QString());
    if (linked)
        writer->write(QStringLiteral("</a>"));
}
