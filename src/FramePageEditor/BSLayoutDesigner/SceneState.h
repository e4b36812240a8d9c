#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "PersistantEditorSelection.h"
#include "src/Core/Page/Page.h"

class ItemGeneric;

// One undo snapshot of the layout designer: the page with its layout and the editor's state.
class SITELUNE_EXPORT SceneState : public MObject
{
    Q_OBJECT
public:
    explicit SceneState(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString rootName() const override;

    Page &page() { return mPage; }
    PersistantEditorSelection &selection() { return mSelection; }

    // The snapshot text: the selection's dump, then the page written from its layout item
    // with the page's members; empty, and false in ok, when a piece could not be written.
    static QString snapshotText(const PersistantEditorSelection &selection, ItemGeneric *layoutItem,
                                const QString &pageMembersXml, bool *ok);

private:
    Page mPage;
    PersistantEditorSelection mSelection;
};
