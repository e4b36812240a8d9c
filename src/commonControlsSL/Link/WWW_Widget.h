#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include <QLabel>

#include "BaseLinkWidget.h"

#include <QPointer>

namespace BasicControls {
class CheckBox;
}
class LineEditSLRC;
class QLabel;

// Editor of the URL kind of a link: the address as typed (it may hold "{{lang}}") and whether
// it opens in a new window. The status line only informs.
class SITELUNE_EXPORT WWW_Widget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit WWW_Widget(QWidget *parent = nullptr);

    LineEditSLRC *lineEdit() const { return mEdit; }
    QLabel *statusLabel() const { return mStatus; }
    BasicControls::CheckBox *newWindowBox() const { return mNewWindow; }

public slots:
    void focusEntry() override;
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;

private:
    void validEntryFormat();

    QPointer<QLabel> mStatus;
    QPointer<LineEditSLRC> mEdit;
    QPointer<BasicControls::CheckBox> mNewWindow;
};
