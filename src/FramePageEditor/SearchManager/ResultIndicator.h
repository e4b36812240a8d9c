#pragma once

#include "src/sitelune_global.h"

#include <QString>
#include <QWidget>

// A message over the result list ("Search in progress...", "No result found !"): a light
// veil with the text in a dark rounded box at its centre. Lets the mouse through.
class SITELUNE_EXPORT ResultIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ResultIndicator(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const { return mMessage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mMessage;
};
