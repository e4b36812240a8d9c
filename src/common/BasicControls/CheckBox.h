#pragma once

#include "src/sitelune_global.h"

#include <QCheckBox>
#include <QList>

// The program's check box: it writes its state into the bools bound to it (its own one at
// first) and tells of every user toggle through modified().
class SITELUNE_EXPORT CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);

    bool isMixedValues() const { return mMixedValues; }

public slots:
    // Writes the state into every bound bool and shows it, silently when muted; clears the
    // mixed-values mark.
    void setChecked(bool checked, bool mute = false);

signals:
    void modified();

private slots:
    void onCheckBoxChanged(bool checked);

private:
    void init();

    bool mOwnValue = false;
    QList<bool *> mValues;
    bool mMixedValues = false;
};
