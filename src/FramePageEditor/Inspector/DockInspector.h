#pragma once

#include "src/sitelune_global.h"

#include "DockInspectorTitleBar.h"
#include "Inspector.h"

#include <QColor>
#include <QDockWidget>
#include <QPointer>

class DockInspectorTitleBar;
class Inspector;
class PageLayoutEditor;

// The dock of the property inspector in the page editor's window. It never closes: closing
// it while floating docks it again.
class SITELUNE_EXPORT DockInspector : public QDockWidget
{
    Q_OBJECT
public:
    DockInspector(QWidget *parent, PageLayoutEditor *editor);

    Inspector *inspector() const { return mInspector; }
    DockInspectorTitleBar *titleBar() const { return mTitleBar; }

public slots:
    // The colour does not change the bar.
    void setInspectorTitle(const QString &title, const QColor &col);

protected slots:
    void onVisibilityChanged(bool b);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<Inspector> mInspector;
    QPointer<DockInspectorTitleBar> mTitleBar;
};
