/*
 * Declares an object that raises one widget when its slot is called.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Raises a dialog again on request.
class WIDGETRY_EXPORT WidgetModalMacFixer : public QObject
{
    Q_OBJECT
public:
    explicit WidgetModalMacFixer(QWidget *widget);

public slots:
    void fixModalDialog();

private:
    QTimer mTimer;
    // Turns null when the widget is destroyed; the widget is not owned.
    QPointer<QWidget> mWidget;
};
