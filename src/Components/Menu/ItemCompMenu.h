#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"

class DataCompMenu;

// The layout-designer item of the menu component: the menu's own HTML in a web view.
class SITELUNE_EXPORT ItemCompMenu : public ItemComponentWebView
{
    Q_OBJECT
public:
    explicit ItemCompMenu(QGraphicsItem *parent = nullptr);

    double defaultHeight() const override { return 52; }
    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void onDoubleClicked() override;

    DataCompMenu *menuData() const;

public slots:
    void doubleClick();
    // Opens the entries editor through the menu inspector shown, when there is one.
    void editMenu();
    qreal minimumHeight() { return 52; }
};
