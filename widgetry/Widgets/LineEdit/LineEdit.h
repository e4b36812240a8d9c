#pragma once

#include "widgetry/widgetry_global.h"

#include <QLineEdit>
#include <QMargins>

#include <functional>

// Single-line text field: a unit or currency suffix inside its right edge, insertions checked
// against the validator before they happen (a refused one emits inputRejected()), pasted text
// (its keys, the context menu, a middle click) cleaned (of what no file can hold, then by its
// fixup) and undone in one step, and modified() on user edits.
class WIDGETRY_EXPORT LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);

    void setSuffixe(const QString &suffix);
    // An unknown currency code gives no suffix.
    void setCurrencySuffixe(const QString &currencyCode);
    QString suffix() const;

    void setToolTipValidatorHandling(bool handling);
    bool toolTipValidatorHandling() const;
    void setPasteFixupHandling(bool handling);
    bool pasteFixupHandling() const;
    // What the field takes: shown alone, in place of the bare notice, when an input is refused.
    void setAcceptedInputHint(const QString &hint);

    // Accepts "," or "." as decimal separator; no thousands separators.
    static double stringEditToDouble(const QString &text, bool *ok = nullptr);

signals:
    void modified();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void specialInsert(const QString &text, bool pasted = false);
    void displayTooltipWrongInput();
    QString processFuturString(const QString &text);

private:
    void pasteFromClipboard();
    // Whether the validator takes the field's text with inserted in place of the selection or at
    // the cursor.
    bool validatorAccepts(const QString &inserted);

    QString mSuffix;
    int mSuffixWidth = 0;
    QMargins mInitialMargins;
    bool mToolTipValidatorHandling = true;
    bool mPasteFixupHandling = true;
    QString mAcceptedInputHint;
    std::function<QString(const QString &)> mPasteFixup;
};
