#include "SceneState.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/ItemGenericExplorer.h"

MOBJECT_REGISTER(SceneState)

SceneState::SceneState(QObject *parent)
    : MObject(parent)
{
}

void SceneState::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("PAGE"), &mPage);
    context->sync(QStringLiteral("selection"), &mSelection);
}

QString SceneState::rootName() const
{
    return QStringLiteral("SCENE_STATE");
}

QString SceneState::snapshotText(const PersistantEditorSelection &selection, ItemGeneric *layoutItem,
                                 const QString &pageMembersXml)
{
    QString text;
    {
        ItemGenericExplorer explorer;
        explorer.openString(&text);
        explorer.startDocument(QStringLiteral("SCENE_STATE"), QStringLiteral("SceneState"));
        explorer.writeIndentedBlock(selection.toString(QStringLiteral("selection"), true, false).trimmed());
        explorer.writePage(layoutItem, pageMembersXml, false);
        explorer.closeTag(QStringLiteral("SCENE_STATE"));
    }
    return text;
}
