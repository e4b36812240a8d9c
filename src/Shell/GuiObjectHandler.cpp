/*
 * Registers a few GUI objects as plain QObject pointers and hands them out again. It owns none of
 * them.
 */
#include "GuiObjectHandler.h"

#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"

#include <QCoreApplication>
#include <QWidget>

GuiObjectHandler::GuiObjectHandler(QObject *parent)
    : QObject(parent)
{
}

GuiObjectHandler *GuiObjectHandler::instance()
{
    static QPointer<GuiObjectHandler> shared;
    // The handler dies with the application object; the guarded pointer then turns null instead of
    // dangling.
    if (!shared)
        shared = new GuiObjectHandler(QCoreApplication::instance());
    return shared;
}

void GuiObjectHandler::setMainWindow(QObject *window)
{
    mMainWindow = window;
}

void GuiObjectHandler::setPagePanel(QObject *panel)
{
    mPagePanel = panel;
}

void GuiObjectHandler::setProjectDesktop(QObject *desktop)
{
    mProjectDesktop = desktop;
}

void GuiObjectHandler::setLayoutEditor(QObject *editor)
{
    mLayoutEditor = editor;
}

QWidget *GuiObjectHandler::mainWindow() const
{
    return qobject_cast<QWidget *>(mMainWindow.data());
}

// The cast gives null for an object of another type, and it needs the full class, hence the
// include.
PageLayoutEditor *GuiObjectHandler::layoutEditor() const
{
    return qobject_cast<PageLayoutEditor *>(mLayoutEditor.data());
}
