/*
 * Shows the animation record of the selected component in an AnimationWidget and forwards that
 * widget's two signals as its own. loadSelection reads the editor's current selection, so it has
 * to run again after the selection changes.
 */
#include "InspectorWidgetAnimation.h"

#include "AnimationWidget.h"
#include "BoxModelTools.h"
#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"

#include <QVBoxLayout>

InspectorWidgetAnimation::InspectorWidgetAnimation(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
    , mAnimation(new AnimationWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 5);
    layout->setSpacing(9);
    layout->addWidget(mAnimation);
    connect(mAnimation, &AnimationWidget::valueChanged, this, &InspectorWidgetAnimation::modifiedLowPriority);
    connect(mAnimation, &AnimationWidget::modified, this, &InspectorWidgetAnimation::modified);
}

bool InspectorWidgetAnimation::loadSelection()
{
    QList<QGraphicsItem *> items;
    if (mEditor) {
        for (ItemGeneric *item : mEditor->selection()->selectedItems())
            items << item;
    }
    // The tool's list is compared by length: with three items and two records, the section does
    // not apply. The empty check is needed because zero records would equal zero items.
    const QList<QObject *> records = BoxModelTools::propertiesOfItems(items, BoxModelTools::Animation);
    if (items.isEmpty() || records.size() != items.size())
        return false;
    // Only the first item's record is edited, and only if that item is an ItemComponent; otherwise
    // the widget gets null.
    auto *component = qobject_cast<ItemComponent *>(items.first()->toGraphicsObject());
    mAnimation->setAnimation(component ? qobject_cast<AnimationProperty *>(records.first()) : nullptr);
    return true;
}
