#pragma once

#include "widgetry/widgetry_global.h"

#include <QLabel>

class BubbleWidget;

// The label of a form row; its help text shows in a bubble above it while the mouse is over it.
class WIDGETRY_EXPORT FormLabel : public QLabel
{
    Q_OBJECT
public:
    FormLabel(const QString &text, const QString &helpText, QWidget *parent = nullptr);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    BubbleWidget *mBubble = nullptr;
};
