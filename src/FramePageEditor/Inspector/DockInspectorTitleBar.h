#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QDockWidget;
class QLabel;
class QToolButton;

// The title bar of the editor's docks: a coloured strip with the title and a button that
// floats the dock or docks it again.
class SITELUNE_EXPORT DockInspectorTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit DockInspectorTitleBar(QDockWidget *dock);

    // An invalid colour stands for the bar's own red.
    void setBackgroundColor(const QColor &colour);
    QColor backgroundColor() const { return mColour; }
    void setTitle(const QString &title, const QColor &textColour = QColor(Qt::white));
    QString title() const;

public slots:
    void onTopLevelChanged(bool floating);

protected:
    // A grey line along the top edge sets the bar off from what is above it.
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QDockWidget> mDock;
    QPointer<QLabel> mTitle;
    QPointer<QToolButton> mFloatButton;
    QColor mColour;
};
