#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

#include <QMap>
#include <QSet>
#include <QString>

class Project;

// The anchor component: a place of the page that links can jump to. Also gives the anchors'
// HTML ids.
class SITELUNE_EXPORT DataCompAnchor : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompAnchor(QObject *parent = nullptr);

    QString displayName(int screen) const override;

    static QString anchorIdPrefix() { return QStringLiteral("sl-anchor-"); }
    static QString topAnchorId() { return anchorIdPrefix() + QStringLiteral("top"); }
    static QString bottomAnchorId() { return anchorIdPrefix() + QStringLiteral("bottom"); }

    // The active anchors of the components, "unid_comp" to name, with those of the pages the
    // components include, read from their files. A page met again along an inclusion chain is
    // skipped, so pages that include each other end.
    static QMap<QString, QString> anchorsOfComponents(Project *project, const QList<DataComponent *> &components);

private:
    static void gatherAnchors(Project *project, const QList<DataComponent *> &components,
                              QSet<QString> &visitedPages, QMap<QString, QString> &anchors);
};
