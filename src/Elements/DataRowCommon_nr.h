#pragma once

#include "src/sitelune_global.h"

#include "DataGeneric_nr.h"
#include "src/Elements/BasicProperties/RowBootstrapProperties.h"

class Project;

// The screen-independent part shared by rows and spacer rows: the row's Bootstrap record.
class SITELUNE_EXPORT DataRowCommon_nr : public DataGeneric_nr
{
    Q_OBJECT
public:
    explicit DataRowCommon_nr(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    RowBootstrapProperties &bootstrapProperties() { return mBootstrap; }
    const RowBootstrapProperties &bootstrapProperties() const { return mBootstrap; }

    // The larger of the row's and the container's cascading; 0 when still none and the
    // project cascades on mobile automatically.
    int effectiveCascading(Project *project, int containerCascading) const;
    // The row's own per-screen value (spacing between blocs, or spacer height).
    virtual int screenValue(int screen) const;

private:
    RowBootstrapProperties mBootstrap;
};
