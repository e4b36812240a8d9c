/*
 * Writes the rows of another project page in this component's place and gives them the CSS of that
 * page's container. The component stores a reference to the page, not its content: the page is
 * opened anew for each generation and released when the method ends. Its key stays entered on the
 * context while the rows are written, so that pages including each other come to an end.
 */
#include "DataCompSubPage.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRowCommon.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompSubPage)

DataCompSubPage::DataCompSubPage(QObject *parent)
    : DataComponent(parent)
    , mSubPage(new EntityPageInclusion(this))
{
}

void DataCompSubPage::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("sub_page"), mSubPage);
}

QString DataCompSubPage::displayName(int screen) const
{
    // Outside screens 0 to 3 the name is the fixed English text; inside, it is the translated one.
    if (screen < 0 || screen > 3)
        return QStringLiteral("Sub page");
    return QCoreApplication::translate("ComponentPanelWidget", "Sub page");
}

bool DataCompSubPage::needsPlaceholderHeight() const
{
    return mSubPage->key().isEmpty();
}

QString DataCompSubPage::subPageKey() const
{
    return mSubPage->key();
}

void DataCompSubPage::setSubPageKey(const QString &key)
{
    mSubPage->setKey(key);
}

// The container is set to null first, so after an early return the caller can test that pointer
// alone. It comes from the returned page's layout: keep the page alive for as long as the
// container is used.
std::unique_ptr<Page> DataCompSubPage::loadIncludedContainer(SynchronizationContext *context,
                                                             DataContainer **container) const
{
    *container = nullptr;
    Project *project = context ? context->project() : nullptr;
    if (!project || subPageKey().isEmpty())
        return nullptr;
    auto page = std::make_unique<Page>();
    if (!page->openByKey(project, subPageKey(), context->pageSnapshot(subPageKey())) || !page->layout())
        return nullptr;
    const QList<DataContainer *> containers = page->layout()->containers();
    if (containers.isEmpty())
        return nullptr;
    *container = containers.first();
    return page;
}

void DataCompSubPage::generateHtml(SynchronizationContext *context, LocalizedData *, IndentedTextWriter *writer)
{
    if (!writer || !context)
        return;
    const QString key = subPageKey();
    // The chain ends pages that include each other, even when no snapshot knows of it.
    if (!context->enterSubPage(key))
        return;
    DataContainer *container = nullptr;
    const std::unique_ptr<Page> page = loadIncludedContainer(context, &container);
    // The key has been entered by now, so this exit must leave it again, unlike the one above,
    // where entering was refused.
    if (!container) {
        context->leaveSubPage();
        return;
    }
    // The including page is logged at what it read of its sub pages.
    if (PageSynchroContext *current = context->pageSynchroContext())
        current->noteSubPageRead(key, SnapshotElement::pageStateOf(page.get()));
    const QList<DataRowCommon *> rows = container->rows();
    for (int i = 0; i < rows.size(); ++i) {
        // Spacers go between rows only: three rows get two.
        if (i > 0) {
            writer->write(QStringLiteral("<div class=\"sl-container-vspacer col-xl-12\"></div>"));
            writer->newLine();
        }
        rows.at(i)->writeHtml(context, writer);
    }
    // Left only after the rows, so that a sub page nested in them still finds this key entered on
    // the context.
    context->leaveSubPage();

    // The rules are bound to this component's id, while their values come from the included page's
    // container.
    const QString selector = QLatin1Char('#') + htmlId();
    const DataContainer_nr *settings = container->containerData();
    // The same row spacing serves twice: as the height of the spacers written above and as the
    // bottom margin of the clearfix elements directly inside the rows.
    HTMLFormatingUtils::writeMediaQueriesCSSRules(context, selector + QStringLiteral(">.sl-container-vspacer"),
                                                  settings->rowSpacing()->cssDeclarations(QStringLiteral("height")));
    HTMLFormatingUtils::writeMediaQueriesCSSRules(
        context, selector + QStringLiteral(">.row>.clearfix"),
        settings->rowSpacing()->cssDeclarations(QStringLiteral("margin-bottom")));
    HTMLFormatingUtils::writePaddingCSS(context, selector, settings->internalMargin());
    HTMLFormatingUtils::writeScreenCSSRules(context, selector, settings->background());
    HTMLFormatingUtils::writeBorderCSS(context, selector, settings->border());
}
