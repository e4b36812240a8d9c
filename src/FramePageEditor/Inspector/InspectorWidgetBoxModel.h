#pragma once

#include "src/sitelune_global.h"

#include "BorderWidget.h"
#include "src/Elements/BasicProperties/widgetsCommon/BackgroundWidget.h"
#include "Margin4ValuesCtrl.h"
#include "ParallaxGroup.h"
#include <QGroupBox>

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QWidget>

class BorderWidget;
class Margin4ValuesCtrl;
class PageLayoutEditor;
class PageLayoutScene;
class ParallaxGroup;
class QGraphicsItem;
class QGroupBox;

// The box-model section of the inspector: external and internal margins, border, background
// and the fluid background of containers whose background extends beyond their box, each
// shown only when every selected element has that record, and bound to all of them at once.
class SITELUNE_EXPORT InspectorWidgetBoxModel : public QWidget
{
    Q_OBJECT
public:
    InspectorWidgetBoxModel(QWidget *parent, PageLayoutEditor *editor);

    // True when one of the margins, border or background editors applies to the selection.
    bool enterBoxModelData();
    // 0 box normal, 1 box extended, 2 background extended.
    void setLayoutType(int type);

    Margin4ValuesCtrl *externalMarginEditor() const { return mExternalMargin; }
    Margin4ValuesCtrl *internalMarginEditor() const { return mInternalMargin; }
    BorderWidget *borderEditor() const { return mBorder; }
    BackgroundWidget *backgroundEditor() const { return mBackground; }
    BackgroundWidget *backgroundFluidEditor() const { return mBackgroundFluid; }
    QGroupBox *marginsGroup() const { return mMarginsGroup; }
    QGroupBox *backgroundGroup() const { return mBackgroundGroup; }
    QGroupBox *backgroundFluidGroup() const { return mBackgroundFluidGroup; }
    ParallaxGroup *parallaxGroup() const { return mParallax; }

signals:
    void modified();
    void modifiedLowPriority();
    void applySelectionRequested();

protected slots:
    void updateLayoutModel();
    void onBackgroundExtendedChange();
    void populateModifiedSignalToComponents();
    void onFluidModified();
    void handleResize();

private:
    PageLayoutScene *scene() const;
    QList<QGraphicsItem *> selectedItems() const;
    QGroupBox *addGroup(const QString &title, QWidget *editor);
    // The mode the fluid editor opens in when the layout becomes background extended.
    int fluidMode() const;

    ControlSynchronizer mSynchronizer;
    QPointer<Margin4ValuesCtrl> mExternalMargin;
    QPointer<Margin4ValuesCtrl> mInternalMargin;
    QPointer<BorderWidget> mBorder;
    QPointer<BackgroundWidget> mBackground;
    QPointer<BackgroundWidget> mBackgroundFluid;
    QPointer<QGroupBox> mMarginsGroup;
    QPointer<QGroupBox> mBackgroundGroup;
    QPointer<QGroupBox> mBackgroundFluidGroup;
    QPointer<ParallaxGroup> mParallax;
    PageLayoutEditor *mEditor;
};
