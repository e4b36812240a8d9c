#pragma once

#include "src/sitelune_global.h"

#include <QComboBox>
#include <QList>

class ControlSynchronizer;

// The program's combo box: the user-role data of the chosen item is written into the bound
// ints or strings; bound to values that differ it shows the undefined-value mark. The wheel
// scrolls the enclosing view, never the choice.
class SITELUNE_EXPORT ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

    bool isMixedValues() const { return mMixedValues; }
    void setMixedValues(bool mixed);

    // The values must outlive the binding or be rebound first.
    void bindIntValue(int *value, ControlSynchronizer *synchronizer = nullptr);
    void bindStringValue(QString *value, ControlSynchronizer *synchronizer = nullptr);
    void bindIntValues(const QList<int *> &values, ControlSynchronizer *synchronizer = nullptr);
    void bindStringValues(const QList<QString *> &values, ControlSynchronizer *synchronizer = nullptr);

public slots:
    void onComboBoxChanged(int index);
    void onCurrentIndexChanged(int index);

signals:
    void modified();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool valuesAllEqual() const;
    void showBoundValue(const QVariant &value);
    // Writes the item's user-role data into the bound values and clears the mixed mark.
    void writeItem(int index);
    void writeText(const QString &text);

    QList<int *> mInts;
    QList<QString *> mStrings;
    bool mMixedValues = false;
};
