#pragma once

#include "src/sitelune_global.h"

#include "ItemRowElement.h"
#include "src/Elements/BasicProperties/RowJumpScreenProperties.h"

// A row break: the blocs after it start a new line, on the screen where it was made and on
// the smaller ones unless hidden there; never on lg.
class SITELUNE_EXPORT ItemRowJump : public ItemRowElement
{
    Q_OBJECT
public:
    explicit ItemRowJump(QGraphicsItem *parent = nullptr);

    void loadBootstrapFromData(DataGeneric *data) override;
    void explore(ItemGenericExplorer *explorer) override;
    QString usualName(const char *context = nullptr) const override;
    const char *dataClassName() const override;
    bool isVisibleOnScreen(int screen) override;
    QColor frameColor() const override;
    bool isJump() const override;

    // Shows or hides the break for the current screen after its flags changed.
    void updateScreenState();

    RowJumpScreenProperties &screenProperties() { return mScreenProperties; }

private:
    RowJumpScreenProperties mScreenProperties;
};
