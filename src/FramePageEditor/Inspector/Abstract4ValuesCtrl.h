#pragma once

#include "src/sitelune_global.h"

#include <QVector>
#include <QWidget>

class Abstract4ValuesWidget;
class ButtonSlrc;
class NumberLineEdit;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

// A label, one number field that sets all four values (sides or corners) at once and a
// button that opens a pop-up to set them one by one. Differing values read "(a,b,c,d)".
class SITELUNE_EXPORT Abstract4ValuesCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit Abstract4ValuesCtrl(QWidget *parent = nullptr);

    void setMaximum(int maximum);
    int maximum() const { return mMaximum; }
    bool setDefaultValue(int value);
    void setValues(const QVector<int> &values);
    void setUndefined(bool undefined);
    void setLabel(const QString &text);
    void setSpacing(int spacing);
    void hideSettingsButton();
    // A 4-pixel spacing is added under the value row; widgets added to the layout go below.
    QLayout *bottomLayout();
    QLayout *valueRowLayout() const;

    NumberLineEdit *valueEdit() const { return mValueEdit; }
    ButtonSlrc *settingsButton() const { return mSettingsButton; }
    Abstract4ValuesWidget *popup() const { return mPopup; }
    QLabel *label() const { return mLabel; }

signals:
    void valuesPropertiesChanged(const QVector<int> &data);
    void modified();

protected:
    // Called by each subclass constructor after setMaximum.
    void init();
    virtual Abstract4ValuesWidget *createPopup() = 0;

private slots:
    void onButtonClicked();
    void onValueChanged(int value);
    void onPopupActivate(const QVector<int> &data);

private:
    void showValues(const QVector<int> &values);

    QVBoxLayout *mLayout = nullptr;
    QLabel *mLabel = nullptr;
    QHBoxLayout *mValueRow = nullptr;
    NumberLineEdit *mValueEdit = nullptr;
    ButtonSlrc *mSettingsButton = nullptr;
    Abstract4ValuesWidget *mPopup = nullptr;
    int mMaximum = 100;
};
