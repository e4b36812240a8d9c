/*
 * Declares a label that wraps from construction on, keeps its minimum height in step with its
 * width and turns mouse releases into clicked().
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QLabel>

class QColor;

// A word-wrapping label that can be made clickable.
class WIDGETRY_EXPORT Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(const QString &text, QWidget *parent = nullptr);
    explicit Label(QWidget *parent = nullptr);

    void setClickable(bool clickable);
    void setTextColor(const QColor &color);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Off until setClickable(true), so plain labels emit no clicked().
    bool mClickable = false;
};
