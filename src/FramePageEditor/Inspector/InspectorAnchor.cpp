/*
 * Edits the name of one component's anchor and can switch that anchor off. setItem() ties the line
 * edit straight to the stored name, so typing needs no slot here to copy the text. The
 * synchronizer watches the edit and its two signals leave as the section's own low and high
 * priority changes. Removal skips the synchronizer and emits modified() directly.
 */
#include "InspectorAnchor.h"

#include "InspectorUi.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

InspectorAnchor::InspectorAnchor(QWidget *parent)
    : QWidget(parent)
{
    QGroupBox *group = InspectorUi::mainGroupBox(tr("Anchor properties"), this);
    InspectorUi::sectionLayout(this)->addWidget(group);
    QVBoxLayout *groupLayout = InspectorUi::groupLayout(group);
    groupLayout->addWidget(new QLabel(tr("Anchor name"), group));
    mNameEdit = new LineEditSLRC(group);
    mNameEdit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    mNameEdit->setPlaceholderText(tr("Type an anchor name"));
    groupLayout->addWidget(mNameEdit);
    mRemoveButton = new Button(tr("Remove anchor"), group);
    mRemoveButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    groupLayout->addWidget(mRemoveButton, 0, Qt::AlignRight);
    connect(mRemoveButton, &QPushButton::clicked, this, &InspectorAnchor::removeAnchor);

    mSynchronizer.connectControl(mNameEdit);
    connect(&mSynchronizer, &ControlSynchronizer::modifiedLowPriority, this, &InspectorAnchor::modifiedLowPriority);
    connect(&mSynchronizer, &ControlSynchronizer::modifiedHightPriority, this, &InspectorAnchor::modified);
}

ItemComponent *InspectorAnchor::item() const
{
    return mItem;
}

void InspectorAnchor::setItem(ItemComponent *item)
{
    mItem = item;
    DataComponent *data = item ? item->dataComponent() : nullptr;
    // Without an item or its data the edit is bound to null, which detaches it from the previous
    // anchor's name.
    mNameEdit->bindValue(data ? data->anchor()->namePointer() : nullptr, &mSynchronizer);
}

void InspectorAnchor::removeAnchor()
{
    // A local copy is kept because clearing the selection below may lead to setItem() and replace
    // mItem, while the same item still has to be selected again.
    ItemComponent *item = mItem;
    if (!item || !item->dataComponent())
        return;
    item->dataComponent()->anchor()->setActive(false);
    // Reported before the selection is touched, and also when the item has no scene.
    emit modified();
    PageLayoutScene *scene = item->pageLayoutScene();
    if (!scene)
        return;
    // Selecting the item again rebuilds the inspector without this section.
    scene->selection()->action_UnselectAll();
    BSEditorSelection::setItemSelected(item, true);
    item->update();
}
