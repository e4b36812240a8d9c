#pragma once

#include "src/sitelune_global.h"

#include <QDockWidget>
#include <QPointer>

class DockInspectorTitleBar;
class PageEditorStartContext;
class PageLayoutEditor;
class PagePanel;

// The "Website elements" dock of the page editor, on the left or right side: it holds the
// page panel and registers it with GuiObjectHandler. It never closes: closing a floating dock
// docks it again.
class SITELUNE_EXPORT DockPagePanel : public QDockWidget
{
    Q_OBJECT
public:
    DockPagePanel(QWidget *parent, const PageEditorStartContext *startContext, PageLayoutEditor *editor);

    PagePanel *pagePanel() const;
    DockInspectorTitleBar *titleBar() const;

public slots:
    void onDataEditorReady();
    void onVisibilityChanged(bool b);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<PagePanel> mPanel;
    QPointer<PageLayoutEditor> mEditor;
    QPointer<DockInspectorTitleBar> mTitleBar;
};
