#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

#include <QString>

// The anchor component: a place of the page that links can jump to. Also gives the anchors'
// HTML ids.
class SITELUNE_EXPORT DataCompAnchor : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompAnchor(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;

    static QString anchorIdPrefix() { return QStringLiteral("sl-anchor-"); }
    static QString topAnchorId() { return anchorIdPrefix() + QStringLiteral("top"); }
    static QString bottomAnchorId() { return anchorIdPrefix() + QStringLiteral("bottom"); }
};
