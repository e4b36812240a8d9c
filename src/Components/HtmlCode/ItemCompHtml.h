#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"

class DataCompHtml;

// The layout-designer item of the HTML code zone: the code runs in a web view only while its
// live preview is on; otherwise a placeholder stands for it.
class SITELUNE_EXPORT ItemCompHtml : public ItemComponentWebView
{
    Q_OBJECT
public:
    explicit ItemCompHtml(QGraphicsItem *parent = nullptr);

    double defaultHeight() const override { return 60; }
    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void paintContent(QPainter *painter, const QString &text) override;
    void onDoubleClicked() override;

    DataCompHtml *htmlData() const;

public slots:
    void doubleClick();
    // Opens the code in a window through the HTML inspector shown, when there is one.
    void editHTML();
};
