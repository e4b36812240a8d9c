#pragma once

#include "DataRowElement.h"
#include "RowJumpScreenProperties.h"

// A break inside a row: the blocs after it start a new line.
class DataRowJump : public DataRowElement
{
    Q_OBJECT
public:
    explicit DataRowJump(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    ItemGeneric *buildItem() override;
    ItemGeneric *newItem() override;

    // A row break may be dropped in the designer unless its current screen is lg.
    static bool isAllowedOnCurrentScreen();

    RowJumpScreenProperties &screenProperties() { return mScreenProperties; }
    const RowJumpScreenProperties &screenProperties() const { return mScreenProperties; }

private:
    RowJumpScreenProperties mScreenProperties;
};
