#pragma once

#include "src/sitelune_global.h"

#include "DataRowElement.h"
#include "src/Elements/BasicProperties/RowJumpScreenProperties.h"

class SynchronizationContext;

// A break inside a row: the blocs after it start a new line.
class SITELUNE_EXPORT DataRowJump : public DataRowElement
{
    Q_OBJECT
public:
    explicit DataRowJump(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // A row break may be dropped in the designer unless its current screen is lg.
    static bool isAllowedOnCurrentScreen();
    // Whether the break is written: it applies to one of the published screens, xs not
    // counting when the project stacks every row on mobile anyway.
    bool isActiveForPublication(SynchronizationContext *context) const;

    RowJumpScreenProperties &screenProperties() { return mScreenProperties; }
    const RowJumpScreenProperties &screenProperties() const { return mScreenProperties; }

private:
    RowJumpScreenProperties mScreenProperties;
};
