#pragma once

#include "widgetry/widgetry_global.h"

#include <QLineEdit>

class Button;
class DateEdit;

// The line edit of DateEdit, with the calendar button inside its right end.
class WIDGETRY_EXPORT DateEditLinePrivate : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEditLinePrivate(DateEdit *parent);

    Button *calendarButton() const { return mButton; }

signals:
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int mMarginLeft = 0;
    int mMarginTop = 0;
    int mMarginRight = 0;
    int mMarginBottom = 0;
    Button *mButton = nullptr;
};
