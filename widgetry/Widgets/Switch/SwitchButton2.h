#pragma once

#include "widgetry/widgetry_global.h"

#include <QAbstractButton>
#include <QBrush>

// A checkable button drawn as a switch, without animation; the drawing may be inverted.
class WIDGETRY_EXPORT SwitchButton2 : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset)
    Q_PROPERTY(QBrush brush READ brush WRITE setBrush)

public:
    explicit SwitchButton2(QWidget *parent = nullptr);

    // Draws unchecked as on and checked as off; cannot be undone.
    void setInverseState();

    QSize sizeHint() const override;

public slots:
    void setChecked(bool checked);
    void setCheckedSilently(bool checked);

protected:
    bool virtualIsChecked() const;
    QBrush brush() const;
    void setBrush(const QBrush &brush);
    QBrush brushCursor() const;
    int offset() const;
    void setOffset(int offset);
    void computeVariablesSwitch() const;

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int mDiameter;
    int mMargin;
    int mKnobY;
    bool mInverse = false;
    int mOffset = 0;
    QBrush mStoredBrush;
};
