/*
 * Turns one grid row into Bootstrap markup and per-screen CSS, and works out how much spacing its
 * blocs can bear. writeHtml first emits the spacing rules, then opens the row's div and walks the
 * elements in order, writing clearfix divs for breaks and stacking and a column div for each bloc.
 * A sub-container bloc hands over to its inner container's writeHtml. The parent container's
 * cascading counts as well as the row's own, so the row's parent link must be set before cascading
 * is asked for.
 */
#include "DataRow.h"

#include "DataBlocContainer.h"
#include "DataComponent.h"
#include "DataContainer.h"
#include "DataRowElement.h"
#include "DataRowJump.h"
#include "GridHtml_p.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/CssText.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <algorithm>
#include <cmath>

namespace {

Project *projectOf(SynchronizationContext *context)
{
    return context ? context->project() : nullptr;
}

// Matches on the class name through the meta-object, derived classes included, so the spacer's
// header is not needed here.
bool isSpacer(const QObject *element)
{
    return element->inherits("DataCompSpacer");
}

void writeLine(IndentedTextWriter *writer, const QString &line)
{
    writer->write(line);
    writer->newLine();
}

// Indexed by the BScreenDefinition screen number, so the order must follow Xs to Lg.
const char *const ScreenNames[] = {"xs", "sm", "md", "lg"};

// Row breaks fail the cast and drop out; the blocs keep their order.
QList<DataBloc *> blocsOf(const QList<DataRowElement *> &elements)
{
    QList<DataBloc *> blocs;
    for (DataRowElement *element : elements) {
        if (auto *bloc = qobject_cast<DataBloc *>(element))
            blocs << bloc;
    }
    return blocs;
}

// The widest horizontal margin the blocs visible on the screen leave room for.
int marginMaxOf(const QList<DataBloc *> &blocs, int screen)
{
    QList<int> weights;
    for (DataBloc *bloc : blocs) {
        // Hidden blocs take no room, so they must not tighten the limit: with weights 2 (hidden),
        // 6 and 6 the narrowest is 6, not 2.
        if (bloc->blocBootstrapProperties()->isVisibleOnScreen(screen))
            weights << bloc->weight(screen);
    }
    return int(DataRow::marginHorizontalMax(BScreenDefinition::minWidth(screen), weights));
}

} // namespace

MOBJECT_REGISTER(DataRow)

DataRow::DataRow(QObject *parent)
    : DataRowCommon(parent)
    , mDataNr(new DataRow_nr(this))
{
}

void DataRow::sync(MObjectContext *context)
{
    DataRowCommon::sync(context);
    context->sync(QStringLiteral("data_nr"), mDataNr);
    context->sync(QStringLiteral("blocs"), mElements);
    // Elements just read have to be linked to this row, or parentRow() would not find it. Only the
    // direct children are linked here.
    if (context->isReadingMode())
        updateChildrenParent(false);
}

void DataRow::updateChildrenParent(bool recursive)
{
    const QList<DataRowElement *> children = mElements.list();
    for (DataRowElement *child : children) {
        child->setParentGeneric(this);
        if (recursive)
            child->updateChildrenParent(true);
    }
}

BootstrapVisibilityProperties *DataRow::visibilityProperties()
{
    return &mDataNr->bootstrapProperties();
}

DataGeneric_nr *DataRow::dataNr() const
{
    return mDataNr;
}

// A sub-container bloc is followed at once by what its inner container returns, before the next
// sibling; a bloc without an inner container adds only itself.
QList<DataGeneric *> DataRow::rowElements() const
{
    QList<DataGeneric *> found;
    const QList<DataRowElement *> children = mElements.list();
    for (DataRowElement *child : children) {
        found << child;
        auto *blocContainer = qobject_cast<DataBlocContainer *>(child);
        if (blocContainer && blocContainer->container())
            found << blocContainer->container()->allElements();
    }
    return found;
}

bool DataRow::isCascadedOnScreen(int screen) const
{
    // The container is asked first and is enough on its own; a row without a parent container
    // falls back to its own record.
    if (const DataContainer *container = parentContainer()) {
        if (container->containerData()->bootstrapProperties().cascadesOn(screen))
            return true;
    }
    return mDataNr->bootstrapProperties().cascadesOn(screen);
}

QList<DataRowElement *> DataRow::elements() const
{
    return mElements.list();
}

void DataRow::writeHtml(SynchronizationContext *context, IndentedTextWriter *writer)
{
    // These rules go to the context and not to the writer, so they do not land inside the markup
    // below.
    writeCSSRulesForRowsHorizontalSpacing(context);
    writeLine(writer, QStringLiteral("<div id=\"") + GridHtml::attribute(QStringLiteral("sl-row-") + elementId())
                          + QStringLiteral("\" class=\"row row-align ") + GridHtml::attribute(customCssClasses())
                          + mDataNr->bootstrapProperties().hiddenClasses(context) + QStringLiteral("\">"));
    writer->indent();

    const DataContainer *container = parentContainer();
    // -1 stands for no cascading, so a row without a container is decided by its own value and the
    // project setting.
    const int containerCascading = container ? container->containerData()->bootstrapProperties().cascading() : -1;
    const int cascading = mDataNr->effectiveCascading(projectOf(context), containerCascading);
    const QMap<int, bool> cascadeMap = BoostrapCascadingProperties::cascadingMap(cascading);
    PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr;

    // True while nothing needs clearing. It starts true so that no clearfix precedes the first
    // bloc, and each clearfix sets it again so that two never follow each other for the same
    // stacking.
    bool afterBreak = true;
    const QList<DataRowElement *> children = mElements.list();
    for (DataRowElement *element : children) {
        const bool spacer = isSpacer(element);
        auto *jump = qobject_cast<DataRowJump *>(element);
        if (jump && jump->isActiveForPublication(context)) {
            writeLine(writer, QStringLiteral("<div class=\"clearfix ") + jump->screenProperties().visibilityClasses(context)
                                  + QStringLiteral("\"></div>"));
            afterBreak = true;
        }
        // With stacked blocs A and B, A finds the flag true, gets no clearfix and resets it; B
        // then gets one in front. A spacer neither asks for a clearfix nor touches the flag. An
        // inactive break also reaches this test, and the clearfix written there serves the bloc
        // after it.
        if (!spacer && cascading != -1 && !afterBreak) {
            const QString classes = BootstrapVisibilityProperties::visibleClassesFor(cascadeMap, context);
            QString clearfix;
            clearfix.reserve(classes.size() + 30);
            clearfix += QLatin1String("<div class=\"clearfix ");
            clearfix += classes;
            clearfix += QLatin1String("\"></div>");
            writeLine(writer, clearfix);
            afterBreak = true;
        }
        auto *bloc = qobject_cast<DataBloc *>(element);
        // Row breaks have done their work by now; only blocs get a column.
        if (!bloc)
            continue;
        if (!spacer)
            afterBreak = false;

        auto *blocContainer = qobject_cast<DataBlocContainer *>(bloc);
        auto *component = qobject_cast<DataComponent *>(bloc);
        const bool subPage = bloc->inherits("DataCompSubPage");
        const BlocBootstrapProperties *properties = bloc->blocBootstrapProperties();

        // A local copy, so the spacer's extra hiding below affects this output and not the stored
        // properties.
        QMap<int, bool> hidden = properties->hiddenFlagsMap();
        if (spacer) {
            // A spacer spanning the whole row would only add an empty line.
            const QMap<int, int> weights = properties->weightsMap(cascading);
            for (auto it = weights.cbegin(); it != weights.cend(); ++it) {
                if (it.value() == 12)
                    hidden[it.key()] = true;
            }
        }
        QString line;
        line.reserve(256);
        line += QLatin1String("<div class=\"");
        if (blocContainer)
            line += QLatin1String("sl-subcontainer-wrapper ");
        if (subPage)
            line += QLatin1String("sl-subpage-wrapper ");
        line += BootstrapVisibilityProperties::hiddenClassesFor(hidden, context);
        line += properties->columnClasses(cascading, context);
        if (component) {
            line += component->verticalAlign()->cssClass();
            line += QLatin1Char(' ');
        }
        line += QLatin1String("\" ");
        if (component) {
            const QSize size = component->contentSize(context);
            // QSize::isEmpty() is true as soon as one side is zero or less, so the ratio
            // attributes are written only when both sides are positive.
            if (!size.isEmpty()) {
                line += QLatin1String(" data-ratioWidth=\"");
                CssText::appendNumber(&line, size.width());
                line += QLatin1String("\" data-ratioHeight=\"");
                CssText::appendNumber(&line, size.height());
                line += QLatin1String("\" ");
            }
            if (component->heightCalculationMode() == 1)
                line += QLatin1String(" data-typeCalculHeight=\"aft_load\" ");
        }
        line += QLatin1Char('>');
        writeLine(writer, line);
        // The anchor goes inside the column ahead of the content, so a jump to it lands at the top
        // of the bloc.
        if (component && component->isAnchorActive()) {
            writeLine(writer, QStringLiteral("<div id=\"%1\" title=\"%2\"></div>")
                                  .arg(GridHtml::attribute(QStringLiteral("sl-anchor-") + component->unidComp()),
                                       QStringLiteral("Anchor")));
        }

        writer->indent();
        if (blocContainer) {
            // May be null: the wrapper div with its id is still written, only without classes and
            // content.
            DataContainer *inner = blocContainer->container();
            QString open = QStringLiteral("<div id=\"%1\"").arg(
                GridHtml::attribute(QStringLiteral("sl-sub-container-") + bloc->elementId()));
            const QString classes = inner ? inner->customCssClasses() : QString();
            if (!classes.isEmpty())
                open += QStringLiteral(" class=\"%1\"").arg(GridHtml::attribute(classes));
            writeLine(writer, open + QLatin1Char('>'));
            writer->indent();
            if (inner)
                inner->writeHtml(context, writer, true);
            writer->unindent();
            writeLine(writer, QStringLiteral("</div>"));
        } else if (component) {
            if (subPage) {
                writeLine(writer, QStringLiteral("<div id=\"%1\">").arg(GridHtml::attribute(component->htmlId())));
                writer->indent();
            }
            LocalizedData *langData = component->getLangData(page ? page->lang : QString());
            // Lets code that runs during generateHtml find the current component through the page
            // context; it is cleared right after so that later elements do not see a stale one.
            if (page)
                page->component = component;
            component->generateHtml(context, langData, writer);
            if (page)
                page->component = nullptr;
            if (subPage) {
                writer->unindent();
                writeLine(writer, QStringLiteral("</div>"));
            }
        }
        writer->unindent();
        writeLine(writer, QStringLiteral("</div>"));
    }

    writer->unindent();
    writeLine(writer, QStringLiteral("</div>"));
}

void DataRow::writeCSSRulesForRowsHorizontalSpacing(SynchronizationContext *context)
{
    const QList<DataBloc *> blocs = blocsOf(mElements.list());
    int spacings[4];
    for (int screen = BScreenDefinition::Xs; screen <= BScreenDefinition::Lg; ++screen) {
        // Stacked blocs have no neighbour beside them, so a cascaded screen gets a limit of 0
        // whatever spacing is stored.
        const int largest = isCascadedOnScreen(screen) ? 0 : marginMaxOf(blocs, screen);
        // The stored spacing is kept up to the limit: 40 with a limit of 30 gives 30, and 10 stays
        // 10.
        const int spacing = std::min(int(mDataNr->horizontalSpacing()->value(screen, 0)), largest);
        if (spacing < 0) {
            const QString text = QStringLiteral("DataRow::writeCSSRulesForRowsSpacing marge<0 ")
                                 + QLatin1String(ScreenNames[screen]);
            if (screen == BScreenDefinition::Xs)
                SLLOG(LogProgrammingError) << text << spacing << largest;
            else
                SLLOG(LogProgrammingError) << text << spacing;
        }
        spacings[screen] = spacing;
    }
    const QString selector = QStringLiteral("#sl-row-") + GridHtml::cssIdentifier(elementId());
    // The array is captured by reference, so the callback must run before this method returns.
    HTMLFormatingUtils::writePerScreenCSSRules(context, selector, [&spacings](QString *text, int screen) {
        text->append(QLatin1String("margin:0px "));
        // Half the spacing is pulled out on each side: 30 gives -15px here and 15px of padding
        // below, so neighbours stand 30px apart while the outer blocs stay flush with the row's
        // edges. Integer division cuts both the same way: 15 gives -7 and 7.
        CssText::appendPx(text, spacings[screen] / -2);
        text->append(QLatin1Char(';'));
    });
    // The child selector reaches only the row's direct divs, so blocs in rows nested inside a
    // sub-container keep their own padding.
    HTMLFormatingUtils::writePerScreenCSSRules(context, selector + QLatin1String(">div"),
                                               [&spacings](QString *text, int screen) {
                                                   text->append(QLatin1String("padding: 0px "));
                                                   CssText::appendPx(text, spacings[screen] / 2);
                                                   text->append(QLatin1Char(';'));
                                               });
}

// Uses the same limit as the CSS rules, so a spacing within it is not cut down when the page is
// written.
int DataRow::horizontalMarginMax(int screen)
{
    return isCascadedOnScreen(screen) ? 0 : marginMaxOf(blocsOf(mElements.list()), screen);
}

// With a margin m the row widens to width + m, and a bloc of weight n keeps n / 12 * (width + m) -
// m pixels; setting that to 20 and solving for m gives the quotient below. For width 960 and
// weights 4 and 8 it is (240 - 3840) / (4 - 12) = 450, and the narrow bloc keeps 1410 / 3 - 450 =
// 20.
double DataRow::marginHorizontalMax(double width, const QList<int> &weights)
{
    // A single bloc has no neighbour to be spaced from. This also keeps an empty list away from
    // min_element.
    if (weights.size() < 2)
        return 0;
    const int narrowest = std::min(12, *std::min_element(weights.cbegin(), weights.cend()));
    // Full-width blocs sit on separate lines, and a weight of 12 would make the divisor below
    // zero.
    if (narrowest == 12)
        return 0;
    const int margin = int(std::ceil((240 - narrowest * width) / (narrowest - 12)));
    // Happens when the narrowest bloc is under 20 px even without spacing: width 30 and weight 6
    // give (240 - 180) / -6 = -10, which is logged and returned as 0.
    if (margin < 0) {
        SLLOG(LogProgrammingError) << QStringLiteral("marginHorizontalMax <0 ") << margin;
        return 0;
    }
    return margin;
}
