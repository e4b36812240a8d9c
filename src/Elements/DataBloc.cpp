/*
 * Works out how wide a bloc is in pixels on the published page, and finds the container that width
 * is measured against. widthMaxBootstrapPublication() goes through the published screens that show
 * the element and keeps the largest result of widthBootstrapPublication_generic(). That one takes
 * container and weight from a DataBloc directly, or from an ItemBloc through the DesignerHooks
 * queries, which are tested before use because they may be unset.
 */
#include "DataBloc.h"

#include "DataContainer.h"
#include "DataRow.h"
#include "DesignerHooks.h"
#include "platform/log/Log.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"

#include <algorithm>

namespace {

bool cascadesOnMobile(Project *project)
{
    const ScreenProperties *screens = ScreenProperties::ofProject(project);
    return screens && screens->autoCascadingOnMobile();
}

QList<int> publishedScreens(Project *project)
{
    if (const ScreenProperties *screens = ScreenProperties::ofProject(project))
        return screens->publishedScreens();
    // Without screen properties for the project, the list of a default-constructed object is used.
    return ScreenProperties().publishedScreens();
}

} // namespace

DataBloc::DataBloc(QObject *parent)
    : DataRowElement(parent)
{
}

void DataBloc::sync(MObjectContext *context)
{
    DataRowElement::sync(context);
    mBlocProperties.sync(context);
}

BootstrapVisibilityProperties *DataBloc::visibilityProperties()
{
    return blocBootstrapProperties();
}

DataContainer *DataBloc::parentContainer() const
{
    const DataRow *row = parentRow();
    return row ? row->parentContainer() : nullptr;
}

const QObject *DataBloc::parentContainerItem() const
{
    const QObject *row = parentLink();
    // The parent link wins if it is a row item; otherwise the QObject parent is tried, and it must
    // be a row item too.
    if (!row || !row->inherits("ItemRow"))
        row = parent();
    const auto &queries = DesignerHooks::itemQueries();
    if (!row || !row->inherits("ItemRow") || !queries.parentContainer)
        return nullptr;
    return queries.parentContainer(row);
}

int DataBloc::weight(int screen)
{
    return blocBootstrapProperties()->weight(screen);
}

int DataBloc::widthBootstrapPublication_generic(const QObject *bloc, Project *project, int screen)
{
    const QObject *container = nullptr;
    int weight = 0;
    if (auto *data = qobject_cast<DataBloc *>(const_cast<QObject *>(bloc))) {
        // While the designer writes a bloc, its row is an item.
        container = data->parentContainer();
        if (!container)
            container = data->parentContainerItem();
        weight = data->weight(screen);
    } else if (bloc && bloc->inherits("ItemBloc")) {
        const auto &queries = DesignerHooks::itemQueries();
        if (queries.parentContainer && queries.weight) {
            container = queries.parentContainer(bloc);
            weight = queries.weight(bloc, screen);
        }
    }
    if (!container) {
        SLLOG(LogProgrammingError) << QStringLiteral("widthMaxBootstrapPublication invalid");
        // A bloc outside any container has no reference width, so a fixed 100 is returned after
        // the log entry.
        return 100;
    }
    if (screen == BScreenDefinition::Xs && cascadesOnMobile(project))
        weight = 12;
    const double reference = DataContainer::widthReferenceBootstrap_generic(container, project, screen);
    // The bloc gets its share of twelve columns, cut to whole pixels: weight 4 of 1140 gives 380.
    // Weight 1 of 90 gives 7, which is raised to 10.
    return std::max(10, int(weight * reference / 12.0));
}

int DataBloc::widthMaxBootstrapPublication(const QObject *element, Project *project)
{
    auto *data = qobject_cast<DataGeneric *>(const_cast<QObject *>(element));
    const bool item = element && element->inherits("ItemGeneric");
    const auto &queries = DesignerHooks::itemQueries();
    // Also the result for an element that none of the published screens shows.
    int widest = 10;
    const QList<int> screens = publishedScreens(project);
    for (int screen : screens) {
        const bool shown = data ? data->isShownOnScreen(screen)
                                : item && queries.isVisibleOnScreen && queries.isVisibleOnScreen(element, screen);
        if (shown)
            widest = std::max(widest, widthBootstrapPublication_generic(element, project, screen));
    }
    return widest;
}
