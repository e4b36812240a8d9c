#pragma once

#include "widgetry/widgetry_global.h"

#include <QTimer>
#include <QWidget>

// Transparent overlay that covers its parent and paints an informative message over it.
class WIDGETRY_EXPORT PanelMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PanelMessageWidget(QWidget *covered);

    void setActive(bool active, const QString &message = QString());
    bool isActive() const;
    void applyResizeEvent(const QSize &size);

public slots:
    void update();
    void updateSize();

protected:
    void rearrangeWidgets();
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *mCovered = nullptr;
    bool mActive = false;
    QTimer mResizeTimer;
    QString mMessage;
};
