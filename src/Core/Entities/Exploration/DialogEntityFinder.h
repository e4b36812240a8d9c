#pragma once

#include "src/sitelune_global.h"

#include "EntityFinderResult.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "zarnkit/Dialog/Dialog.h"

class EntityRef;
class WidgetRefPages;

// "Resource project finder": lists where an entity is used; accepting it means going to the
// current row's place.
class SITELUNE_EXPORT DialogEntityFinder : public Dialog
{
    Q_OBJECT
public:
    DialogEntityFinder(QWidget *parent, const EntityFinderResult *result, bool removalWarning);

    // Searches the open project for the places that use the entity; false only for a null
    // entity.
    static bool findEntityUsages(EntityRef *entity, EntityFinderResult &result);
    // Whether the entity is used; when it is and the dialog is asked for, shows the places
    // and opens the one the user accepts.
    static bool checkEntityUsage(QWidget *parent, EntityRef *entity, bool showDialog, bool removalWarning);
    static bool checkEntityUsageAndGoTo(QWidget *parent, EntityRef *entity, bool showDialog);
    // Opens the place in the page editor (at the element that holds the entity), or the
    // project or publication settings; false for a place that cannot be opened.
    static bool goToPlace(const EntityFinderResult &result, const EntityFinderItemInfo &place);
    // What goToPlace hands the page editor; kind None for a place that cannot be opened.
    static PageEditorStartContext startContextOf(const EntityFinderResult &result, const EntityFinderItemInfo &place);

    // The entity's key, label and dump; false, with an empty result, for a null entity or one
    // that cannot be written.
    static bool describeEntity(const EntityRef *entity, EntityFinderResult &result);

    QString labelText() const;
    WidgetRefPages *table() const { return mTable; }
    EntityFinderResult finderResult() const { return mResult; }

private:
    EntityFinderResult mResult;
    WidgetRefPages *mTable;
    QString mLabelText;
};
