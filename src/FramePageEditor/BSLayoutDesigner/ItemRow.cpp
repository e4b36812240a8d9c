#include "ItemRow.h"

#include "ItemBlocContainer.h"
#include "ItemComponent.h"
#include "ItemRowJump.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/ItemExplorerBSModifier.h"

ItemRow::ItemRow(QGraphicsItem *parent)
    : ItemRowCommon(parent)
{
    updateSize();
}

void ItemRow::explore(ItemGenericExplorer *explorer)
{
    auto *modifier = qobject_cast<ItemExplorerBSModifier *>(explorer);
    if (modifier && rowData())
        rowData()->horizontalSpacing()->emptyHook(modifier->targetScreen(), modifier->sourceScreen());
    explorer->openTagNoClass(QStringLiteral("data_nr"));
    explorer->writeDataObject(rowData());
    explorer->closeTag(QStringLiteral("data_nr"));
    explorer->openTagNoClass(QStringLiteral("blocs"));
    for (ItemRowElement *element : qAsConst(mElements)) {
        auto *bloc = qobject_cast<ItemBloc *>(element);
        if (modifier && bloc && bloc->visibilityProperties())
            bloc->visibilityProperties()->copyScreen(modifier->targetScreen(), modifier->sourceScreen());
        if (auto *component = qobject_cast<ItemComponent *>(element))
            writeComponent(explorer, component);
        else if (qobject_cast<ItemBlocContainer *>(element))
            writeElementObject(explorer, element, QStringLiteral("DataBlocContainer"));
        else if (qobject_cast<ItemRowJump *>(element))
            writeElementObject(explorer, element, QStringLiteral("DataRowJump"));
    }
    explorer->closeTagOnNewLine(QStringLiteral("blocs"));
}

void ItemRow::writeComponent(ItemGenericExplorer *explorer, ItemComponent *component)
{
    DataComponent *componentData = component->dataComponent();
    if (!componentData)
        return;
    if (explorer->mode() == ItemGenericExplorer::CollectingMode) {
        explorer->collectComponent(component->data(), componentData);
        return;
    }
    if (explorer->mode() != ItemGenericExplorer::WritingMode)
        return;
    component->prepareForSave();
    componentData->setGlobalContext(Project::instance());
    componentData->setParentGeneric(this);
    QString text = component->xmlDump("OBJECT", explorer->isPretty(), false).trimmed();
    if (explorer->isPretty())
        text.replace(QLatin1Char('\n'), QLatin1Char('\n') + explorer->indentString());
    explorer->writeText(text);
    explorer->newLine();
}

void ItemRow::writeElementObject(ItemGenericExplorer *explorer, ItemRowElement *element, const QString &className)
{
    explorer->openObject(className);
    element->explore(explorer);
    explorer->closeObject();
}

QString ItemRow::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : tr("Row usual name");
}

const char *ItemRow::dataClassName() const
{
    return "DataRow";
}

QList<ItemGeneric *> ItemRow::children() const
{
    QList<ItemGeneric *> items;
    for (ItemRowElement *element : mElements)
        items << element;
    return items;
}

double ItemRow::defaultHeight() const
{
    for (ItemRowElement *element : mElements) {
        if (element->isVisibleOnScreen(-1) && !qobject_cast<ItemRowJump *>(element))
            return 0;
    }
    return 50;
}

void ItemRow::layoutChildren()
{
    // Blocs side by side, sized by their column weight on the current screen.
    const int screen = screenOrCurrent(-1);
    double x = 0;
    for (ItemRowElement *element : qAsConst(mElements)) {
        const bool shown = element->isVisibleOnScreen(-1);
        element->setVisible(shown);
        if (!shown)
            continue;
        auto *bloc = qobject_cast<ItemBloc *>(element);
        const int weight = bloc ? bloc->weight(screen) : 0;
        const double blocWidth = width() > 0 ? width() * weight / 12.0 : 0;
        element->setPos(x, 0);
        element->setWidth(blocWidth);
        element->layoutChildren();
        x += blocWidth;
    }
    updateItemHeight();
}

void ItemRow::updateItemHeight()
{
    double tallest = defaultHeight();
    for (ItemRowElement *element : qAsConst(mElements)) {
        if (element->isVisibleOnScreen(-1) && !qobject_cast<ItemRowJump *>(element))
            tallest = qMax(tallest, element->height());
    }
    if (tallest == height())
        return;
    setHeight(tallest);
    updateLayoutUpwards();
}

void ItemRow::refreshChildsComponents()
{
    for (ItemRowElement *element : qAsConst(mElements)) {
        if (!element->isVisibleOnScreen(-1))
            continue;
        if (auto *component = qobject_cast<ItemComponent *>(element))
            component->refreshComponent();
        else
            element->refreshChildsComponents();
    }
}

DataRow_nr *ItemRow::rowData() const
{
    return qobject_cast<DataRow_nr *>(data());
}

void ItemRow::appendElement(ItemRowElement *element)
{
    if (!element)
        return;
    element->setParentGeneric(this);
    mElements << element;
}
