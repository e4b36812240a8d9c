#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class ActionPanelWidget;
class Page;
class PageLayoutEditor;
class Synchronizer;
class TopToolbarWidget;

// The bar on top of the page editor: the top bar with Back and the name of the edited page,
// and under it the action panel.
class SITELUNE_EXPORT ToolbarPrincipalWidget : public QWidget
{
    Q_OBJECT
public:
    // The editor and the synchronizers go on to the action panel unchanged.
    ToolbarPrincipalWidget(QWidget *parent, PageLayoutEditor *editor, Synchronizer *preview,
                           Synchronizer *publication);

    ActionPanelWidget *actionPanel() const;
    TopToolbarWidget *topToolbar() const;

public slots:
    void onPageOpen(Page *page);

private slots:
    void onKeyRenamed(const QString &key);

private:
    void showTitle();

    QString mPageKey;
    QPointer<ActionPanelWidget> mActionPanel;
    QPointer<TopToolbarWidget> mTopToolbar;
    QPointer<PageLayoutEditor> mEditor;
};
