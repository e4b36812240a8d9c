/*
 * Declares a widget for the progress and the outcome of an operation, whose owner reports the
 * start and then the result.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QWidget>

class Label;
class QLabel;
class QStackedWidget;

// Either a waiting indicator or a result icon with a coloured message. Starts hidden.
class WIDGETRY_EXPORT WidgetDisplayResult : public QWidget
{
    Q_OBJECT

public:
    enum Result {
        ResultFailure = 0,
        ResultSuccess = 1,
        ResultNeutral = 2
    };
    Q_ENUM(Result)

    explicit WidgetDisplayResult(QWidget *parent = nullptr);

    void startLoading();
    void displayResult(Result result, const QString &message);

    void setIconVisible(bool visible);
    void setSizeIcon(const QSize &size);
    void setMessageMinimumWidth(int width);
    void setMessageMaximumWidth(int width);

private:
    QLabel *mIcon = nullptr;
    Label *mMessage = nullptr;
    // Declared before the two pages because members are initialised in this order and the pages
    // take the stack as their parent.
    QStackedWidget *mStack = nullptr;
    QWidget *mResultPage = nullptr;
    QWidget *mLoadingPage = nullptr;
};
