#pragma once

// What the tests that drive the main window share: the program's dialogs answered through
// their test hook, a new project made by the chooser at the window's start, and the project
// closed with its publication folder.

#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/TemplateExplorerDialog.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>

#include <functional>

// A container, a row and the palette's component of that index (text 0, image 1, colour zone 2,
// album 3, carousel 4, button 5, menu 6, form 7) added at the page's end by their buttons, as
// the user adds them: the component is then selected. Null when a button is missing.
inline ItemComponent *addComponentAtTheEnd(FramePageEditor &editor, int componentIndex)
{
    PageLayoutScene *scene = editor.editorWindow()->layoutScene();
    ComponentPanelWidget *palette = editor.toolbarPrincipal()->actionPanel()->componentPanel();
    scene->selection()->action_UnselectAll();
    for (QWidget *button : {palette->structureButtons().value(0), palette->structureButtons().value(1),
                            palette->componentButtons().value(componentIndex)}) {
        auto *generator = qobject_cast<ButtonItemGenerator *>(button);
        if (!generator)
            return nullptr;
        generator->click();
    }
    return qobject_cast<ItemComponent *>(scene->selection()->selectedItems().value(0));
}

// Answers the template picker as the user does: the project's name, then the template.
inline int pickTemplate(QDialog &dialog, const QString &name, const QString &templateName)
{
    auto &choice = static_cast<TemplateExplorerDialog &>(dialog);
    choice.nameEdit()->setText(name);
    QListWidget *list = choice.templateList();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == templateName)
            list->setCurrentRow(row);
    }
    choice.accept();
    return choice.result();
}

// A handler of the dialog's class when there is one; a message box is kept (its title, a line
// break and its text) and answered Yes when it offers it, else OK; any other dialog is refused.
class DialogAnswers
{
public:
    using Handler = std::function<int(QDialog &)>;

    DialogAnswers()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            const auto handler = handlers.constFind(QString::fromLatin1(dialog.metaObject()->className()));
            if (handler != handlers.cend())
                return handler.value()(dialog);
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                boxes << box->windowTitle() + QLatin1Char('\n') + box->text();
                if (onBox)
                    onBox(*box);
                return int(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
            }
            return int(QDialog::Rejected);
        });
    }
    ~DialogAnswers() { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); }

    // The chooser shown at the window's start makes a new project of that name from the
    // delivered template.
    void makeNewProject(const QString &name, const QString &templateName)
    {
        handlers.insert(QStringLiteral("ProjectManagerDialog"), [](QDialog &dialog) {
            static_cast<ProjectManagerDialog &>(dialog).projectManager()->onCreateNewProject();
            return Project::instance()->isOpened() ? 1 : 0;
        });
        handlers.insert(QStringLiteral("TemplateExplorerDialog"), [name, templateName](QDialog &dialog) {
            return pickTemplate(dialog, name, templateName);
        });
    }

    QHash<QString, Handler> handlers;
    QStringList boxes;
    std::function<void(QMessageBox &)> onBox;
};

// Closes the open project and removes what its publications left beside it.
inline void closeProjectAndSynchroFolder()
{
    if (!Project::instance()->isOpened())
        return;
    const QString synchro = Project::instance()->path(Project::SynchroFolder);
    Project::instance()->closeProject();
    if (!synchro.isEmpty())
        QDir(synchro).removeRecursively();
}
