#pragma once

#include "src/sitelune_global.h"

#include <QSize>
#include <QVector>
#include <QWidget>

class NumberLineEdit;

// The pop-up of a four-value control: a rectangle with one number field on each side or
// corner, in CSS order.
class SITELUNE_EXPORT Abstract4ValuesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Abstract4ValuesWidget(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    // Needs at least one entry per field.
    void setValues(const QVector<int> &values);
    QRect innerRect() const;
    const QVector<NumberLineEdit *> &edits() const { return mEdits; }

signals:
    void changed(const QVector<int> &data);

protected:
    // Called by each subclass constructor once its frame margins are set.
    void createEdits();
    virtual QPoint editPosition(NumberLineEdit *field, int index) = 0;
    // Centred on the top-left corner of the inner rectangle.
    QPoint cornerStart(NumberLineEdit *field) const;
    void paintEvent(QPaintEvent *event) override;

    QSize mFrameMargins = QSize(30, 20);
    QSize mPopupSize = QSize(160, 100);

protected slots:
    void onValueChanged();

private:
    QVector<NumberLineEdit *> mEdits;
};
