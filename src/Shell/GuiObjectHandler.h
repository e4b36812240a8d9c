#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QPointer>

class PageLayoutEditor;
class QWidget;

// Guarded pointers to the few GUI objects other parts need to reach; an entry is null while
// its object does not exist.
class SITELUNE_EXPORT GuiObjectHandler : public QObject
{
    Q_OBJECT
public:
    // Created on first use with the application object as parent.
    static GuiObjectHandler *instance();

    void setMainWindow(QObject *window);
    void setPagePanel(QObject *panel);
    void setProjectDesktop(QObject *desktop);
    void setLayoutEditor(QObject *editor);

    QWidget *mainWindow() const;
    QObject *pagePanel() const { return mPagePanel; }
    QObject *projectDesktop() const { return mProjectDesktop; }
    PageLayoutEditor *layoutEditor() const;

private:
    explicit GuiObjectHandler(QObject *parent);

    QPointer<QObject> mMainWindow;
    QPointer<QObject> mPagePanel;
    QPointer<QObject> mProjectDesktop;
    QPointer<QObject> mLayoutEditor;
};
