/*
 * Carries a renamed or deleted web font into an open layout scene. follow() connects the font
 * manager's signals, and both kinds of change end in followChange(), which goes through the items,
 * the page's records and the stored undo states.
 */
#include "SceneFontFollower.h"

#include "BSEditorSelection.h"
#include "ItemComponent.h"
#include "PageLayoutScene.h"
#include "SceneState.h"
#include "UndoStackScene.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/WebFonts/FontFamilyRenamer.h"
#include "src/Core/WebFonts/WebFontManager.h"

void SceneFontFollower::follow(PageLayoutScene *scene)
{
    if (!Project::instance()->isOpened())
        return;
    WebFontManager *fonts = WebFontManager::instance();
    if (!fonts)
        return;
    // Lets follow() be called again for the same scene without handling a signal twice.
    QObject::disconnect(fonts, &WebFontManager::fontRenamed, scene, nullptr);
    QObject::disconnect(fonts, &WebFontManager::fontDeleted, scene, nullptr);
    // The scene is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(fonts, &WebFontManager::fontRenamed, scene, [scene](const QString &oldName, const QString &newName) {
        followRename(scene, oldName, newName);
    });
    QObject::connect(fonts, &WebFontManager::fontDeleted, scene,
                     [scene](const QString &name) { followChange(scene, FontFamilyRenamer::deletion(name)); });
}

void SceneFontFollower::followRename(PageLayoutScene *scene, const QString &oldName, const QString &newName)
{
    followChange(scene, FontFamilyRenamer(oldName, newName));
}

void SceneFontFollower::followChange(PageLayoutScene *scene, const FontFamilyRenamer &renamer)
{
    if (!renamer.isChange() || !scene->page())
        return;
    // Items come before the page's records: where both share a record, renaming it there first
    // would leave no change to report here, and the item would not be refreshed.
    const QList<ItemComponent *> items = scene->componentItems();
    for (ItemComponent *item : items) {
        const bool changed = renamer.renameInComponent(item->dataComponent());
        // A text being edited keeps its editor; what it gives back takes the new name.
        auto *text = qobject_cast<ItemCompText *>(item);
        if (text && text->isEditing())
            text->followFontAtEditEnd(renamer);
        else if (changed)
            item->refreshComponent();
    }
    // The items may hold the page's own records: those were renamed above.
    renamer.renameInComponents(scene->page()->components());
    // An undo brings back the page as it was, not the former name.
    for (int i = 0; i < scene->undoStack()->count(); ++i) {
        // The stored text is replaced in place, so the number and order of undo steps stay the
        // same.
        QString *state = scene->undoStack()->stateAt(i);
        SceneState snapshot;
        if (!state || !snapshot.fromString(*state, QStringLiteral("SCENE_STATE")))
            continue;
        if (!renamer.renameInComponents(snapshot.page().components()))
            continue;
        bool written = false;
        const QString renamed = snapshot.toString(QStringLiteral("SCENE_STATE"), true, true, &written);
        // A state that cannot be read, needs no change or fails to be written keeps its former
        // text.
        if (written)
            *state = renamed;
    }
    // The inspector fills its font boxes again.
    emit scene->selection()->selectionChanged();
    scene->update();
}
