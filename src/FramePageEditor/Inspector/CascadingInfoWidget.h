#pragma once

#include "src/sitelune_global.h"

#include <QCheckBox>
#include <QLabel>

#include <QPointer>
#include <QWidget>

class PageLayoutScene;
class QCheckBox;
class QLabel;
class SceneFilterState;

// The "Filter cascading" indicator of the page editor's action bar: how many rows and
// containers of the page cascade on a published screen, and the switch that shows only them.
// Hidden while the page has none, and when a two-screen project cascades on mobile by itself.
class SITELUNE_EXPORT CascadingInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CascadingInfoWidget(PageLayoutScene *scene, QWidget *parent = nullptr);

    QLabel *countLabel() const { return mCountLabel; }
    QCheckBox *checkBox() const { return mCheckBox; }

signals:
    void filterDisplayActivated(bool on);
    void filterChanged();

public slots:
    virtual void onControlFilterChange(bool on);
    virtual void updateVisibility();

protected:
    // Counts the scene's filtered elements again and records the switch.
    virtual void applyFilter();

private:
    QPointer<PageLayoutScene> mScene;
    SceneFilterState *mFilterState = nullptr;
    QPointer<QLabel> mCountLabel;
    QPointer<QCheckBox> mCheckBox;
};
