#include "ItemRowJump.h"

#include "BScreenDefinition.h"
#include "src/Elements/DataRowJump.h"

ItemRowJump::ItemRowJump(QGraphicsItem *parent)
    : ItemRowElement(parent)
{
    updateSize();
}

void ItemRowJump::loadBootstrapFromData(DataGeneric *data)
{
    if (auto *jump = qobject_cast<DataRowJump *>(data))
        mScreenProperties = jump->screenProperties();
}

void ItemRowJump::explore(ItemGenericExplorer *explorer)
{
    mScreenProperties.writeTo(explorer);
}

QString ItemRowJump::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : QStringLiteral("Jump");
}

const char *ItemRowJump::dataClassName() const
{
    return "DataRowJump";
}

bool ItemRowJump::isVisibleOnScreen(int screen)
{
    const int wanted = screenOrCurrent(screen);
    if (wanted == BScreenDefinition::Lg)
        return false;
    const int init = mScreenProperties.initScreen();
    if (wanted == init)
        return true;
    if (wanted > init)
        return false;
    if (wanted == BScreenDefinition::Sm)
        return !mScreenProperties.isHiddenSm();
    if (wanted == BScreenDefinition::Xs)
        return !mScreenProperties.isHiddenXs();
    return true;
}

QColor ItemRowJump::frameColor() const
{
    return QColor(QStringLiteral("#ffb100"));
}

bool ItemRowJump::isJump() const
{
    return true;
}

void ItemRowJump::updateScreenState()
{
    const bool shown = isVisibleOnScreen(-1);
    if (!shown)
        setSelected(false);
    setVisible(shown);
    if (ItemGeneric *parent = parentGeneric())
        parent->layoutChildren();
    update();
}
