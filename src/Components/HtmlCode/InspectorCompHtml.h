#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QPointer>

class HtmlEditionControl;

// The inspector of the HTML code zone: one code control bound to the zone's record. Every
// change of it is an undo step and rebuilds the item's web view.
class SITELUNE_EXPORT InspectorCompHtml : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompHtml(QWidget *parent = nullptr);

    HtmlEditionControl *control() const { return mControl; }

public slots:
    void editCodeInAWindow();

protected:
    void enterDatas() override;

private:
    HtmlEditionControl *mControl = nullptr;
};
