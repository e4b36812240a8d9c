#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class ComponentBorder;
class ComponentMargin;
class EntityLink;
class GradientProperties;
class IntPropertyAccordingScreen;

// The colour zone component: a block of a given height filled with a colour or a two-point
// gradient, with a border and an outer margin, optionally wrapped in a link.
class SITELUNE_EXPORT DataCompColor : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompColor(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString displayName(int screen) const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;

    // The CSS height declarations: the zone height plus the top and bottom border widths.
    QStringList heightCssDeclarations() const;

    EntityLink *link() const { return mLink; }
    IntPropertyAccordingScreen *heightZone() const { return mHeightZone; }
    GradientProperties *gradient() const { return mGradient; }
    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    ComponentBorder *border() const { return mBorder; }

private:
    EntityLink *mLink;
    IntPropertyAccordingScreen *mHeightZone;
    GradientProperties *mGradient;
    ComponentBorder *mBorder;
    ComponentMargin *mExternalMargin;
};
