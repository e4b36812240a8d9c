#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ButtonScreenBSProperties;
class QButtonGroup;

// The cascading screen buttons of the inspector's Bootstrap section: the Xs, Sm and Md buttons
// are checked up to the cascading screen of the selected elements (-1: no cascading); the Lg
// button only shows the screen. Differing values of the selection show the mixed look.
class SITELUNE_EXPORT ButtonScreenGroupBSProperties : public QWidget
{
    Q_OBJECT
public:
    ButtonScreenGroupBSProperties(QWidget *parent, bool cascadingMode);

    void setCascadingScreen(int screen);
    int cascadingScreen() const { return mCascadingScreen; }
    void setMixed(bool mixed);
    bool isMixed() const { return mMixed; }
    void setScreenEnabled(int screen, bool enabled);
    // By screen code 0..3; null outside.
    ButtonScreenBSProperties *button(int screen) const;

signals:
    void modified();

public slots:
    void updateVisibilityScreens();
    void onButtonToggled(bool b);
    void updateScreenButtons();

private:
    void updateTooltips();

    QPointer<QButtonGroup> mGroup;
    QPointer<ButtonScreenBSProperties> mLgButton;
    QList<ButtonScreenBSProperties *> mButtons;
    int mCascadingScreen = -1;
    bool mMute = false;
    bool mMixed = false;
    bool mCascadingMode = false;
};
