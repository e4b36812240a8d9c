#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QPoint>
#include <QStringList>

class PageLayoutScene;

// The editor's state kept with an undo snapshot: selected element ids in selection order,
// scroll position and screen.
class SITELUNE_EXPORT PersistantEditorSelection : public MObject
{
    Q_OBJECT
public:
    explicit PersistantEditorSelection(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // Takes the ids of the scene's current selection.
    void storeSelection(PageLayoutScene *scene);
    // Selects the scene's elements whose ids are held.
    void restoreSelection(PageLayoutScene *scene) const;

    QStringList ids() const { return mIds; }
    void setIds(const QStringList &ids) { mIds = ids; }
    QPoint scrollPos() const { return mScrollPos; }
    void setScrollPos(const QPoint &pos) { mScrollPos = pos; }
    int screen() const { return mScreen; }
    void setScreen(int screen) { mScreen = screen; }

private:
    QStringList mIds;
    QPoint mScrollPos;
    int mScreen = -1;
};
