#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class CascadingInfoWidget;
class PageLayoutEditor;

// The page editor's grey command area: for now its action bar with the cascading-filter
// indicator of the page.
class SITELUNE_EXPORT ActionPanelWidget : public QWidget
{
    Q_OBJECT
public:
    ActionPanelWidget(QWidget *parent, PageLayoutEditor *editor);

    CascadingInfoWidget *cascadingInfo() const;

public slots:
    void onFilterDisplayActivated(bool b);
    void updateButtons();

private:
    PageLayoutEditor *mEditor;
    QPointer<CascadingInfoWidget> mCascadingInfo;
};
