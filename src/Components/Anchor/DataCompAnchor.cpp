/*
 * Collects active anchors from components and, recursively, from the pages they include.
 * anchorsOfComponents creates the result map and the set of visited page keys, and each
 * gatherAnchors call adds to both through references, so the whole walk shares them.
 */
#include "DataCompAnchor.h"

#include "AnchorProperties.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Page/Page.h"
#include "src/FrameManagement_Url/ExplorationCache.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompAnchor)

DataCompAnchor::DataCompAnchor(QObject *parent)
    : DataComponent(parent)
{
}

QString DataCompAnchor::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("DataCompAnchor", "Anchor usual name");
}

QMap<QString, QString> DataCompAnchor::anchorsOfComponents(Project *project, const QList<DataComponent *> &components)
{
    QMap<QString, QString> anchors;
    QSet<QString> visitedPages;
    gatherAnchors(project, components, visitedPages, anchors);
    return anchors;
}

void DataCompAnchor::gatherAnchors(Project *project, const QList<DataComponent *> &components,
                                   QSet<QString> &visitedPages, QMap<QString, QString> &anchors)
{
    ExplorationCache cache(project);
    for (DataComponent *component : components) {
        if (!component)
            continue;
        // Keyed by component id, so an id met twice keeps one entry, the last name inserted.
        if (component->isAnchorActive())
            anchors.insert(component->unidComp(), component->anchor()->name());
        // A sub-page component names the page it shows by an inclusion reference.
        const QList<EntityRef *> inclusions =
            EntitiesRetreiver::retrieveFrom(component, &cache, QStringLiteral("EntityPageInclusion"));
        for (EntityRef *inclusion : inclusions) {
            const QString key = inclusion->key();
            if (key.isEmpty() || visitedPages.contains(key))
                continue;
            // Marked before the page is opened, so a failed open is not retried and a cycle stops:
            // if A's components include B and B includes A, B is entered, then A once, then B is
            // skipped.
            visitedPages.insert(key);
            Page page;
            if (!project || !page.openByKey(project, key))
                continue;
            gatherAnchors(project, page.components(), visitedPages, anchors);
        }
    }
}
