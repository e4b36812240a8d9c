#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

#include <QButtonGroup>
#include <QPointer>
#include <QWidget>

class PageLayoutScene;
class Project;
class ScreenProperties;
class QMenu;

// The strip of the action bar that chooses the edited screen, opens the screen configuration
// and copies a layout from one published screen to the next smaller one.
class SITELUNE_EXPORT ScreenWidget : public QWidget
{
    Q_OBJECT
public:
    ScreenWidget(QWidget *parent, PageLayoutScene *scene);

    void setCurrentScreen(int screen);

    ButtonSlrc *settingsButton() const { return mSettingsButton; }
    QButtonGroup *screenButtons() const { return mScreenButtons; }
    // The published screen whose button lies under the global position and that has a
    // larger published screen to copy from; -1 when there is none.
    int copyTargetAt(const QPoint &globalPos) const;
    // The menu offering to copy the layout of the previous published screen onto the target;
    // null when the target has no previous screen. The caller owns the menu.
    QMenu *createCopyLayoutMenu(int target, QWidget *parent) const;

signals:
    void modified();
    void screenChanged();

public slots:
    void onEditScreenProperties();
    void updateScreenButtons();
    void copyScreenLayout();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Writes the screen settings that the dialog keeps into the site and its pages.
    void takeScreenProperties(Project *project, ScreenProperties *properties, const ScreenProperties &edited);
    QPointer<ButtonSlrc> mSettingsButton;
    QPointer<QButtonGroup> mScreenButtons;
    PageLayoutScene *mScene;
};
