/*
 * Writes a row whose only content is one empty full-width column, with its height set by CSS for
 * each screen. The height comes from the row's DataRowSpacer_nr, which sync stores next to the
 * base data. It holds no elements, so the empty list inherited from DataRowCommon stands.
 */
#include "DataRowSpacer.h"

#include "DataContainer.h"
#include "GridHtml_p.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"

MOBJECT_REGISTER(DataRowSpacer)

DataRowSpacer::DataRowSpacer(QObject *parent)
    : DataRowCommon(parent)
    , mDataNr(new DataRowSpacer_nr(this))
{
}

void DataRowSpacer::sync(MObjectContext *context)
{
    DataRowCommon::sync(context);
    context->sync(QStringLiteral("data_nr"), mDataNr);
}

DataGeneric_nr *DataRowSpacer::dataNr() const
{
    return mDataNr;
}

bool DataRowSpacer::isCascadedOnScreen(int screen) const
{
    // Same rule as for a row of blocs: cascading on the container is enough, otherwise the row's
    // own record decides.
    if (const DataContainer *container = parentContainer()) {
        if (container->containerData()->bootstrapProperties().cascadesOn(screen))
            return true;
    }
    return mDataNr->bootstrapProperties().cascadesOn(screen);
}

void DataRowSpacer::writeHtml(SynchronizationContext *context, IndentedTextWriter *writer)
{
    // The selector and the id attribute below must name the same element; the id is escaped once
    // as a CSS identifier and once as an HTML attribute. The height goes on the inner div, since
    // the row itself has no content to stretch it.
    HTMLFormatingUtils::writeMediaQueriesCSSRules(
        context, QStringLiteral("#sl-row-") + GridHtml::cssIdentifier(elementId()) + QStringLiteral(">.sl-item-rowspacer"),
        mDataNr->spacerHeight()->cssDeclarations(QStringLiteral("height")));
    // The hidden classes sit on the row, so on a screen where it is hidden its height disappears
    // as well.
    writer->write(QStringLiteral("<div id=\"") + GridHtml::attribute(QStringLiteral("sl-row-") + elementId())
                  + QStringLiteral("\" class=\"row ") + mDataNr->bootstrapProperties().hiddenClasses(context)
                  + QStringLiteral("\">"));
    writer->newLine();
    writer->indent();
    writer->write(QStringLiteral("<div class=\"col-xl-12 sl-item-rowspacer\"></div>"));
    writer->newLine();
    writer->unindent();
    writer->write(QStringLiteral("</div>"));
    writer->newLine();
}
