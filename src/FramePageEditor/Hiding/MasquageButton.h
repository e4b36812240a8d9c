#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

#include <QPointer>

class MasquagePanel;
class PageLayoutEditor;

// Tool-bar button of the page editor: tells how many elements are hidden on the current
// screen and opens or closes the panel that lists them.
class SITELUNE_EXPORT MasquageButton : public ButtonSlrc
{
    Q_OBJECT
public:
    MasquageButton(QWidget *parent, PageLayoutEditor *editor);

    PageLayoutEditor *editor() const { return mEditor; }
    MasquagePanel *panel() const { return mPanel; }

public slots:
    void updateCount();
    void openInfos();

private:
    QString mLabelTemplate;
    QPointer<PageLayoutEditor> mEditor;
    QPointer<MasquagePanel> mPanel;
};
