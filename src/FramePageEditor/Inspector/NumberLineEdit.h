#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

class QIntValidator;
class QLineEdit;

// A narrow field for an integer of a given range.
class SITELUNE_EXPORT NumberLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit NumberLineEdit(QWidget *parent = nullptr);

    // The default value becomes the minimum unless one was set before.
    void setRange(int minimum, int maximum, bool fitWidth);
    // Refused outside the range once a range is set.
    bool setDefaultValue(int value);
    int defaultValue() const { return mDefaultValue; }
    // Shows the value; refused (nothing shown) outside the range. Emits nothing.
    bool setValue(int value);
    int value() const { return mValue; }

signals:
    void edited(int value);
    // The user changed the value.
    void modified();

private slots:
    void onLineEditChanged(const QString &text);

private:
    QIntValidator *mValidator = nullptr;
    QLineEdit *mEdit = nullptr;
    int mValue = 0;
    int mDefaultValue = 0;
    bool mHasDefaultValue = false;
    bool mHasRange = false;
};
