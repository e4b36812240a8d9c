#pragma once

#include "widgetry/widgetry_global.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class QMainWindow;

// Frameless floating menu opened under the clicked button; it deletes itself 100 ms after it
// is hidden, closed or deactivated. Subclasses fill it in initializeContent().
class WIDGETRY_EXPORT PopupMenu : public QWidget
{
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr, bool toolTipWindow = false);

    // Keeps a PopupMenu inside its screen; other widgets are left alone.
    static void fixPositionAfterRestore(QWidget *widget);

public slots:
    void show();
    void hide();
    void onButtonDragEnter();
    void onButtonDragFinished();
    void hackDelayedShow();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    virtual void initializeContent();

    QMainWindow *mainWindow() const;

    QVBoxLayout *mContentLayout = nullptr;
    bool mShowing = false;
    bool mDragging = false;

private:
    void hideAndDeleteLater();
};
