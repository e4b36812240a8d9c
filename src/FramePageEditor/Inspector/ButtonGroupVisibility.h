#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ButtonScreenBSProperties;
class ItemGeneric;
class QButtonGroup;

// The four screen buttons of the inspector's Bootstrap section: each hides the selected
// elements on its screen. Hiding an element on every published screen is refused.
class SITELUNE_EXPORT ButtonGroupVisibility : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonGroupVisibility(QWidget *parent = nullptr);

    void setItems(const QList<ItemGeneric *> &items);
    void setCurrentScreen(int screen);
    int currentScreen() const { return mCurrentScreen; }
    // The selected elements' hidden flags differ; the buttons show it by their colour.
    void setMixed(bool mixed);
    bool isMixed() const { return mMixed; }
    // In the order xs, sm, md, lg.
    void setVisibility(const bool (&hidden)[4]);
    bool isHiddenOnScreen(int screen) const;

    ButtonScreenBSProperties *button(int screen) const;

signals:
    void modified();

public slots:
    void updateVisibilityScreens();
    void onButtonToggled(bool checked);
    void updateScreenButtons();

private:
    bool isVisibleElsewhere(ItemGeneric *item, int screen) const;

    BootstrapVisibilityProperties mVisibility;
    QList<ItemGeneric *> mItems;
    QList<ButtonScreenBSProperties *> mButtons; // by screen code
    QPointer<QButtonGroup> mGroup;
    int mCurrentScreen = -1;
    bool mUpdating = false;
    bool mMixed = false;
};
