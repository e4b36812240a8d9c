#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QToolBar>

class QMainWindow;

// A fixed main toolbar: no context menu, fixed gaps instead of separator lines, and one final
// pass that gives every button the same icon size and text-under-icon style.
class ZARNKIT_EXPORT MainToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit MainToolBar(QMainWindow *parent);

    // A 10-pixel gap, not a separator line.
    void addSeparator();
    void addSpacer(int width);
    // Takes the free width.
    void addStretch();
    void addWidget(QWidget *widget);
    // Called once after the last item.
    void finalizeLayout();

protected:
    // Without a context menu the user cannot hide the toolbar.
    void contextMenuEvent(QContextMenuEvent *event) override;
};
