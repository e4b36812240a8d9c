#pragma once

#include "src/sitelune_global.h"

#include <QSpinBox>

class ControlSynchronizer;

namespace InspectorControls {

// The inspector's integer spin box, bound to an int of the model. The mouse wheel never
// changes its value: it scrolls the inspector instead.
class SITELUNE_EXPORT SpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit SpinBox(QWidget *parent = nullptr);

    // Shows the value without a change signal; the caller keeps the int alive while bound.
    void bindValue(int *value, ControlSynchronizer *synchronizer = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void modified();

public slots:
    void mutedSetValue(int val);
    void mutedSetMaximum(int val);
    void onValueChange(int val);

private:
    int mOwnValue = 0;
    int *mValue = &mOwnValue;
};

} // namespace InspectorControls
