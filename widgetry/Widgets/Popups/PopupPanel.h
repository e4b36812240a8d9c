#pragma once

#include "widgetry/widgetry_global.h"

#include <QVBoxLayout>
#include <QWidget>

class QMainWindow;

// Frameless floating panel opened under the clicked button; closing deletes it at once,
// hiding or deactivation 100 ms later. Subclasses fill it in initializeContent().
class WIDGETRY_EXPORT PopupPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PopupPanel(QWidget *parent = nullptr);

public slots:
    void show();
    void hide();
    void onButtonDragEnter();
    void onButtonDragFinished();

protected:
    bool event(QEvent *event) override;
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
