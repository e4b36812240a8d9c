#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/LineEditSLRC.h"
#include <QLabel>

#include "BaseLinkWidget.h"

#include <QPointer>

class LineEditSLRC;
class QLabel;

// Editor of the e-mail kind of a link. The status line only informs: an address is stored as
// typed, valid or not.
class SITELUNE_EXPORT MailWidget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit MailWidget(QWidget *parent = nullptr);

    LineEditSLRC *lineEdit() const { return mEdit; }
    QLabel *statusLabel() const { return mStatus; }

public slots:
    void focusEntry() override;
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;

private:
    void validEntryFormat();

    QPointer<QLabel> mStatus;
    QPointer<LineEditSLRC> mEdit;
};
