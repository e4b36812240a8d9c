#pragma once

#include "src/sitelune_global.h"

#include <QComboBox>

// The program's combo box, with a mark shown while it stands for differing values.
class SITELUNE_EXPORT ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

    bool isMixedValues() const { return mMixedValues; }
    void setMixedValues(bool mixed);

private:
    bool mMixedValues = false;
};
