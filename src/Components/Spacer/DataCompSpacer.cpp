/*
 * Writes a spacer as an empty div carrying its id, and only while its anchor is active, and ties
 * its visibility to that of the row holding it.
 */
#include "DataCompSpacer.h"

#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"
#include "src/Elements/DataRow.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompSpacer)

DataCompSpacer::DataCompSpacer(QObject *parent)
    : DataComponent(parent)
{
}

QString DataCompSpacer::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    // Looked up in the component panel's translation context, so both places share one text.
    return QCoreApplication::translate("ComponentPanelWidget", "Spacer H");
}

bool DataCompSpacer::isVisibleOnScreen(int screen)
{
    // Under a parent that is not a row the cast gives null and the base class decides alone; a
    // hidden row hides the spacer whatever its own setting.
    auto *row = qobject_cast<DataRow *>(parentGeneric());
    if (row && row->visibilityProperties() && !row->visibilityProperties()->isVisibleOnScreen(screen))
        return false;
    return DataComponent::isVisibleOnScreen(screen);
}

void DataCompSpacer::generateHtml(SynchronizationContext *, LocalizedData *, IndentedTextWriter *writer)
{
    if (!writer || !isAnchorActive())
        return;
    writer->write(QStringLiteral("<div id=\"") + htmlId() + QStringLiteral("\" ></div>"));
    writer->newLine();
}
