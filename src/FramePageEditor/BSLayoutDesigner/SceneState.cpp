/*
 * Writes and reads the undo snapshot of a layout page. snapshotText builds the text directly from
 * the live selection and layout item, without a SceneState object, while sync maps the same two
 * parts to members. The tags of both sides, rootName's included, have to stay equal.
 */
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
                                 const QString &pageMembersXml, bool *ok)
{
    QString text;
    {
        // The explorer writes into text through a pointer, so the block ends its life before text
        // is read.
        ItemGenericExplorer explorer;
        explorer.openString(&text);
        explorer.startDocument(QStringLiteral("SCENE_STATE"), QStringLiteral("SceneState"));
        bool written = false;
        explorer.writeIndentedBlock(selection.toString(QStringLiteral("selection"), true, false, &written).trimmed());
        // A failed selection dump is noted here, so that flush reports it with the page's own
        // failures.
        explorer.notePiece(written);
        explorer.writePage(layoutItem, pageMembersXml, false);
        explorer.closeTag(QStringLiteral("SCENE_STATE"));
        *ok = explorer.flush();
    }
    return *ok ? text : QString();
}
