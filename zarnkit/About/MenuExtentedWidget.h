#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/DialogGeometry/DialogGeometryManager.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QMainWindow;

// Base of drop-down panels: a tool window without title bar that opens below the control
// under the mouse pointer, stays inside the main window when it can, and deletes itself
// shortly after it loses the focus.
class ZARNKIT_EXPORT MenuExtentedWidget : public QWidget
{
    Q_OBJECT
public:
    // Builds, places and shows the panel at once.
    explicit MenuExtentedWidget(QWidget *parent = nullptr);
    ~MenuExtentedWidget() override;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

protected slots:
    virtual void accept();
    virtual void reject();

protected:
    QMainWindow *mainWindow() const;
    void showPanel();
    // The panel takes its saved size and stays where it was placed.
    void enableAutoSaveGeometry();

protected slots:
    void delayedClose();
    // Hides the panel while a drag started from its button runs; the drag's end closes it.
    void onButtonDragEnter();
    void onButtonDragFinished();

private:
    void closeMenuPanel();

    QTimer mDelayedCloseTimer;
    QPoint mAnchor;
    bool mShowing = false;
    bool mDragging = false;
    DialogGeometryManager mGeometryManager;
};
