#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QWidget>

class ButtonSlrc;
class ControlSynchronizer;
class NumberLineEditInternal;
class QIntValidator;

// A narrow field for an integer of a given range, bound to one or several ints of the model.
// Typing is applied 250 ms after the last keystroke; differing bound values show an undefined
// mark; Undo and Redo typed in the field go to the page's undo.
class SITELUNE_EXPORT NumberLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit NumberLineEdit(QWidget *parent = nullptr);
    // A value typed less than 250 ms ago is applied before the field goes.
    ~NumberLineEdit() override;

    // The default value becomes the minimum unless one was set before.
    void setRange(int minimum, int maximum, bool fitWidth);
    // Refused outside the range once a range is set.
    bool setDefaultValue(int value);
    int defaultValue() const { return mDefaultValue; }
    // Shows the value; refused (nothing shown) outside the range. Emits nothing.
    bool setValue(int value);
    int value() const { return mValue; }
    bool isUndefined() const { return mUndefined; }

    // The caller keeps the ints alive while bound; a value still pending is first applied to
    // the previous binding, so it never lands in the next one.
    void bindValue(int *value, ControlSynchronizer *synchronizer = nullptr);
    void bindValues(const QList<int *> &values, ControlSynchronizer *synchronizer = nullptr);
    // Forgets the bound ints and any pending typed value without writing: for records that
    // are about to go.
    void unbindValues();
    // Writes a value typed less than 250 ms ago into the bound ints now.
    void applyPendingInput();

    void setUndefined(bool undefined);
    // Shows a free text in place of the number.
    void showText(const QString &text);
    void setEditWidth(int width);
    void setRestoreButtonVisible(bool visible);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void edited(int value);
    // The user changed the value.
    void modified();

private slots:
    void onLineEditChanged(const QString &text);
    void onModify(int value, bool muted = false);

private:
    void setBaseColor(const QColor &color);

    QIntValidator *mValidator = nullptr;
    NumberLineEditInternal *mEdit = nullptr;
    ButtonSlrc *mRestoreButton = nullptr;
    QList<int *> mValues;
    int mValue = 0;
    int mDefaultValue = 0;
    bool mHasDefaultValue = false;
    bool mHasRange = false;
    bool mUndefined = false;
    int mEditWidth = 26;
    int mStandardEditWidth = 26;
    bool mTextMode = false;
    QString mText;
};
