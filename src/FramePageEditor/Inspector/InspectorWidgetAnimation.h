#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class AnimationWidget;
class PageLayoutEditor;

// The inspector's section for the entrance animation of the selected component.
class SITELUNE_EXPORT InspectorWidgetAnimation : public QWidget
{
    Q_OBJECT
public:
    InspectorWidgetAnimation(QWidget *parent, PageLayoutEditor *editor);

    // True when every selected item has an animation record.
    bool loadSelection();
    AnimationWidget *animationWidget() const { return mAnimation; }

signals:
    void modified();
    void modifiedLowPriority();

private:
    QPointer<PageLayoutEditor> mEditor;
    AnimationWidget *mAnimation;
};
