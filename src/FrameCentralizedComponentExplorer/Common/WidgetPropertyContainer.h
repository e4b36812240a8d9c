#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

// Holds the selected item's properties pane; paints a hint when there is none.
class SITELUNE_EXPORT WidgetPropertyContainer : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetPropertyContainer(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const { return mMessage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mMessage;
};
