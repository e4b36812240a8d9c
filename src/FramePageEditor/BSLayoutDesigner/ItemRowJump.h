#pragma once

#include "src/sitelune_global.h"

#include "ItemRowElement.h"
#include "src/Elements/BasicProperties/RowJumpScreenProperties.h"

#include <QPixmap>

// A row break, drawn as a small round marker after the blocs it ends: the blocs after it
// start a new line on the screen where it was made and on the smaller ones unless hidden
// there; never on lg. A click removes it on its own screen or hides it on a smaller one.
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
    double defaultHeight() const override;
    bool isJump() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Asks, then removes the jump (its own screen) or hides it on sm or xs; true when done.
    // A removed jump is deleted: the caller must not use it afterwards.
    bool onClicked();
    // Shows the jump again on sm or xs when it was made on a larger screen.
    void resetHiddenFlags();
    // Shows or hides the jump for the current screen after its flags changed.
    void updateScreenState();

    RowJumpScreenProperties &screenProperties() { return mJump; }

private:
    RowJumpScreenProperties mJump;
    QPixmap mJumpOn;
    QPixmap mJumpOnFaded;
    QPixmap mJumpOff;
    QPixmap mJumpOffFaded;
};
