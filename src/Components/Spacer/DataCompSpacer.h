#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// A horizontal spacer: an empty bloc that keeps room in its row; the row writer gives it its
// columns.
class SITELUNE_EXPORT DataCompSpacer : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompSpacer(QObject *parent = nullptr);

    QString displayName(int screen) const override;
    // Hidden wherever its row is, whatever its bloc says.
    bool isVisibleOnScreen(int screen) override;
    // Nothing, or an empty anchor target when its anchor is active.
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;
};
