#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QPointer>

class Button;
class QLabel;

// The inspector of the sub-page component: which page is included, and a button to choose.
class SITELUNE_EXPORT InspectorCompSubPage : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompSubPage(QWidget *parent = nullptr);

    QLabel *pageLabel() const { return mLabel; }

public slots:
    void selectPage();

protected:
    void enterDatas() override;

private:
    void refreshLabel();

    Button *mSelect = nullptr;
    QLabel *mLabel = nullptr;
};
