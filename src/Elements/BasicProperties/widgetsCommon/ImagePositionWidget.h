#pragma once

#include "src/sitelune_global.h"

#include <QVector>
#include <QWidget>

// The anchor of a background image: nine cells on the corners, side middles and centre of a
// square, in row order (0 top-left .. 8 bottom-right).
class SITELUNE_EXPORT ImagePositionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ImagePositionWidget(QWidget *parent = nullptr);

    // Selects the cell without a signal.
    void setIndex(int index);
    int index() const { return mSelected; }
    // Takes the highlight off the selected cell (the bound backgrounds differ).
    void clearHighlight(bool clear);
    QWidget *cell(int index) const { return mCells.value(index); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void indexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor normalColor() const;
    QColor selectedColor() const;

    QVector<QWidget *> mCells;
    int mSelected = 0;
};
