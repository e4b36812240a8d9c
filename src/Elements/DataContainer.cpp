/*
 * Keeps a grid container's rows and their parent links, and turns the container into CSS rules and
 * nested HTML. The settings live in one DataContainer_nr, created with the container and used by
 * the visibility lookup, the CSS and the width calculation. Rows hold a plain link back to the
 * container, which has to be set again after a read because sync does not carry it. Writing goes
 * in a fixed order: the container's own CSS rules, the opening divs, each row in list order, then
 * the closing divs.
 */
#include "DataContainer.h"

#include "DataBloc.h"
#include "DataBlocContainer.h"
#include "DataComponent.h"
#include "DataRow.h"
#include "DesignerHooks.h"
#include "GridHtml_p.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ParallaxBackground.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"

MOBJECT_REGISTER(DataContainer)

DataContainer::DataContainer(QObject *parent)
    : DataGeneric(parent)
    , mDataNr(new DataContainer_nr(this))
{
}

void DataContainer::sync(MObjectContext *context)
{
    DataGeneric::sync(context);
    context->sync(QStringLiteral("data_nr"), mDataNr);
    context->sync(QStringLiteral("rows"), mRows);
    // The parent link is not among the synced values, so the rows just read get theirs here.
    // Without recursion this pass touches the direct rows and does not go down into their content.
    if (context->isReadingMode())
        updateChildrenParent(false);
}

void DataContainer::updateChildrenParent(bool recursive)
{
    const QList<DataRowCommon *> children = mRows.list();
    for (DataRowCommon *child : children) {
        child->setParentGeneric(this);
        if (recursive)
            child->updateChildrenParent(true);
    }
}

BootstrapVisibilityProperties *DataContainer::visibilityProperties()
{
    // This is the address of a record inside the part created by the constructor, so it is not
    // null. isShownOnScreen can therefore ask a container for its own visibility whenever its walk
    // upwards reaches one.
    return &mDataNr->bootstrapProperties();
}

DataGeneric_nr *DataContainer::dataNr() const
{
    return mDataNr;
}

DataRow *DataContainer::addRow()
{
    auto *row = new DataRow;
    mRows.append(row);
    // Without this link, isShownOnScreen called on the row or on something below it would end its
    // walk at the row and miss a hidden container.
    row->setParentGeneric(this);
    return row;
}

QList<DataRowCommon *> DataContainer::rows() const
{
    return mRows.list();
}

QList<DataGeneric *> DataContainer::allElements() const
{
    QList<DataGeneric *> elements;
    const QList<DataRowCommon *> children = mRows.list();
    for (DataRowCommon *row : children) {
        elements << row;
        elements << row->rowElements();
    }
    return elements;
}

QList<DataComponent *> DataContainer::components() const
{
    QList<DataComponent *> found;
    const QList<DataGeneric *> elements = allElements();
    // The cast drops the rows and any other element that is not a component, while the order of
    // allElements is kept.
    for (DataGeneric *element : elements) {
        if (auto *component = qobject_cast<DataComponent *>(element))
            found << component;
    }
    return found;
}

QString DataContainer::htmlId(bool inBlocContainer) const
{
    const QString prefix = inBlocContainer ? QStringLiteral("sl-sub-container-") : QStringLiteral("sl-container-");
    return prefix + elementId();
}

void DataContainer::writeHtml(SynchronizationContext *context, IndentedTextWriter *writer, bool inBlocContainer)
{
    // The id is escaped for two uses: as a CSS identifier in selectors, and through
    // GridHtml::attribute in the markup. The prefixes built here must stay equal to those in
    // htmlId, or the rules would match no div.
    const QString escapedId = GridHtml::cssIdentifier(elementId());
    const QString selector = QLatin1Char('#') + (inBlocContainer ? QStringLiteral("sl-sub-container-")
                                                                 : QStringLiteral("sl-container-")) + escapedId;
    // Row spacing is applied in two places: as the height of the spacer divs between rows, and as
    // the bottom margin of .clearfix elements directly inside a row. The child combinators keep
    // the rules from reaching rows nested deeper.
    const IntPropertyAccordingScreen *spacing = mDataNr->rowSpacing();
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, selector + QStringLiteral(">.sl-container-vspacer"),
                                                  spacing->cssDeclarations(QStringLiteral("height")));
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, selector + QStringLiteral(">.row>.clearfix"),
                                                  spacing->cssDeclarations(QStringLiteral("margin-bottom")));
    HTMLFormatingUtils::writePaddingCSS(context, selector, mDataNr->internalMargin());
    HTMLFormatingUtils::writeScreenCSSRules(context, selector, mDataNr->background());
    HTMLFormatingUtils::writeBorderCSS(context, selector, mDataNr->border());

    if (!inBlocContainer) {
        const QString wrapperId = QStringLiteral("sl-container-wrapper-") + elementId();
        const ParallaxBackground *parallax = mDataNr->parallax();
        const ComponentBackground *parallaxBackground = mDataNr->effectiveBackground(false);
        // A fluid container gets no wrapper background even when an outer one is set; it then
        // shows its inner background alone.
        const bool wrapperBackground = !mDataNr->isFluid(false) && mDataNr->hasBackgroundFluid();
        if (wrapperBackground) {
            HTMLFormatingUtils::writeScreenCSSRules(
                context, QStringLiteral("#sl-container-wrapper-") + escapedId, mDataNr->backgroundFluid());
        }
        // At most one of the two divs gets the parallax. If the container is not fluid and its
        // outer background qualifies, effectiveBackground returns that one and the wrapper takes
        // the effect. If the container is fluid, it returns the inner background or null, so the
        // container div may take it. Null equals neither background pointer, so isActive is not
        // reached with null.
        const bool wrapperParallax = wrapperBackground && parallaxBackground == mDataNr->backgroundFluid()
                                     && parallax->isActive(parallaxBackground);
        const bool containerParallax = !wrapperParallax && parallaxBackground == mDataNr->background()
                                       && parallax->isActive(parallaxBackground);

        QString wrapperLine = QStringLiteral("<div id=\"") + GridHtml::attribute(wrapperId) + QStringLiteral("\" ");
        if (wrapperParallax) {
            wrapperLine += QStringLiteral("class=\"sl-parallax\" ")
                           + parallax->htmlAttributes(context, mDataNr->backgroundFluid());
        }
        writer->write(wrapperLine + QLatin1Char('>'));
        writer->newLine();
        writer->indent();

        QString containerLine = QStringLiteral("<div id=\"%1\" class=\"").arg(GridHtml::attribute(htmlId(false)));
        if (containerParallax)
            containerLine += QStringLiteral("sl-parallax ");
        // The custom classes are either empty or framed by blanks, so they can stand directly
        // before the container class without running into it.
        containerLine += GridHtml::attribute(customCssClasses()) + mDataNr->bootstrapProperties().containerClass()
                         + QLatin1Char(' ') + mDataNr->bootstrapProperties().hiddenClasses(context)
                         + QStringLiteral("\" ");
        if (containerParallax)
            containerLine += parallax->htmlAttributes(context, mDataNr->background());
        writer->write(containerLine + QLatin1Char('>'));
        writer->newLine();
        writer->indent();
    }

    const QList<DataRowCommon *> children = mRows.list();
    for (int i = 0; i < children.size(); ++i) {
        // Spacers stand between rows and not around them: three rows give two spacers, a single
        // row gives none.
        if (i > 0) {
            writer->write(QStringLiteral("<div class=\"sl-container-vspacer col-xl-12\"></div>"));
            writer->newLine();
        }
        children.at(i)->writeHtml(context, writer);
    }

    // No div was opened in this case, so none may be closed here, and the writer keeps the
    // indentation it came with.
    if (inBlocContainer)
        return;
    writer->unindent();
    writer->write(QStringLiteral("</div>"));
    writer->newLine();
    writer->unindent();
    writer->write(QStringLiteral("</div>"));
    writer->newLine();
}

int DataContainer::widthReferenceBootstrap_generic(const QObject *container, Project *project, int screen)
{
    const auto &queries = DesignerHooks::itemQueries();
    bool fluid = false;
    if (const auto *data = qobject_cast<const DataContainer *>(container)) {
        // A container inside a bloc takes its width from that bloc, so the screen table below is
        // skipped. The item branch follows the same rule, and the project matters only on this
        // path.
        if (auto *bloc = qobject_cast<DataBlocContainer *>(data->parentGeneric()))
            return DataBloc::widthMaxBootstrapPublication(bloc, project);
        fluid = data->containerData()->bootstrapProperties().isFluid();
    } else if (container && container->inherits("ItemContainer") && queries.parentGeneric
               && queries.containerData) {
        // Designer items are recognised by class name and queried through hooks, so this code
        // needs no knowledge of their types. If either hook is unset, or the container is null or
        // of another class, the call logs an error and returns 100.
        const QObject *bloc = queries.parentGeneric(container);
        if (bloc && bloc->inherits("ItemBlocContainer"))
            return DataBloc::widthMaxBootstrapPublication(bloc, project);
        const DataContainer_nr *part = queries.containerData(container);
        fluid = part && part->bootstrapProperties().isFluid();
    } else {
        SLLOG(LogProgrammingError) << QStringLiteral("DataContainer widthReferenceBootstrap invalid");
        return 100;
    }
    // The first three values are the last pixel before the next Bootstrap breakpoint, for example
    // 767 just below 768, and are the same for fluid and fixed containers. The fluid flag counts
    // for Lg alone: 3000 when fluid, 1200 otherwise.
    switch (screen) {
    case BScreenDefinition::Xs:
        return 767;
    case BScreenDefinition::Sm:
        return 991;
    case BScreenDefinition::Md:
        return 1199;
    case BScreenDefinition::Lg:
        return fluid ? 3000 : 1200;
    default:
        return 1200;
    }
}
