#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"

class DataCompContactForm;

// The layout-designer item of the contact-form component: the form's own HTML in a web view.
class SITELUNE_EXPORT ItemCompContactForm : public ItemComponentWebView
{
    Q_OBJECT
public:
    explicit ItemCompContactForm(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void onDoubleClicked() override;
    DataCompContactForm *dataContactForm() const;

public slots:
    void doubleClick();
    // Opens the form editor through the contact-form inspector shown, when there is one.
    void editForm();
};
