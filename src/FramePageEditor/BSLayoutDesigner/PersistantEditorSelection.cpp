/*
 * Fills the id list from a scene's selection and selects by it again later; ids, scroll position
 * and screen pass through one sync method under fixed keys.
 */
#include "PersistantEditorSelection.h"

#include "BSEditorSelection.h"
#include "MObject/MObjectContext.h"
#include "PageLayoutScene.h"

MOBJECT_REGISTER(PersistantEditorSelection)

PersistantEditorSelection::PersistantEditorSelection(QObject *parent)
    : MObject(parent)
{
}

void PersistantEditorSelection::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("ids"), mIds);
    context->sync(QStringLiteral("scroll_pos"), mScrollPos);
    context->sync(QStringLiteral("screen"), mScreen);
}

void PersistantEditorSelection::storeSelection(PageLayoutScene *scene)
{
    // A null scene empties the list instead of keeping the ids of an earlier call.
    mIds = scene ? scene->selection()->selectedIds() : QStringList();
}

void PersistantEditorSelection::restoreSelection(PageLayoutScene *scene) const
{
    if (scene)
        scene->selection()->selectByIds(mIds);
}
