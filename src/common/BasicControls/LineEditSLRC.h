#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/LineEdit/LineEdit.h"

#include <QList>

class ControlSynchronizer;

// The program's line edit: bound to the caller's strings, it writes every change of its text
// into all of them, and tells of typed changes through modified(). Up and Down only signal.
class SITELUNE_EXPORT LineEditSLRC : public LineEdit
{
    Q_OBJECT
public:
    explicit LineEditSLRC(QWidget *parent = nullptr);

    // Writes into the bound strings and shows the text, without modified().
    void setValue(const QString &text);
    // The values must outlive the binding or be rebound first.
    void bindValue(QString *value, ControlSynchronizer *synchronizer = nullptr);
    void bindValues(const QList<QString *> &values, ControlSynchronizer *synchronizer = nullptr);

    // Set while the bound strings differ; cleared by the next text written into them.
    bool isMixedValues() const { return mMixedValues; }

public slots:
    void onTextChanged(const QString &text);
    void onTextEdited(const QString &text);
    // A masked field shows its text in clear.
    void setNormalEchoMode();

signals:
    void undoEmited();
    void redoEmited();
    void key_Up();
    void key_Down();
    void modified();
    void doubleClickedToBeEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void writeValues(const QString &text);
    void updateLook();

    QList<QString *> mValues;
    bool mMixedValues = false;
};
