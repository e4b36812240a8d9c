#pragma once

#include "src/sitelune_global.h"

#include "InspectorAdvanced.h"
#include "InspectorAnchor.h"
#include "InspectorBootstrap.h"
#include "InspectorWidgetAnimation.h"
#include "InspectorWidgetBoxModel.h"
#include "InspectorWidgetCssCustom.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class InspectorAdvanced;
class InspectorAnchor;
class InspectorBootstrap;
class InspectorComponent;
class InspectorWidgetAnimation;
class InspectorWidgetBoxModel;
class InspectorWidgetCssCustom;
class PageLayoutEditor;
class PageLayoutScene;
class QGraphicsItem;
class QLabel;
class QVBoxLayout;

// The property panel of the page editor: a scrollable column of sections, each shown only
// when it applies to the scene's selection. It creates the component inspector of a single
// selected component and turns the sections' changes into undo states: a high-priority change
// pushes one at once, typing only marks the page modified and one state is pushed at the next
// selection change.
class SITELUNE_EXPORT Inspector : public QWidget
{
    Q_OBJECT
public:
    Inspector(QWidget *parent, PageLayoutEditor *editor);
    ~Inspector() override;

    InspectorComponent *componentInspector() const;
    // Titles the dock when the inspector sits in one.
    void setTitle(const QString &title, const QColor &colour);

    InspectorBootstrap *bootstrapSection() const { return mBootstrap; }
    InspectorAnchor *anchorSection() const { return mAnchor; }
    InspectorWidgetBoxModel *boxModelSection() const { return mBoxModel; }
    InspectorAdvanced *advancedSection() const { return mAdvanced; }
    InspectorWidgetCssCustom *cssCustomSection() const { return mCssCustom; }
    InspectorWidgetAnimation *animationSection() const { return mAnimation; }
    QWidget *componentsArea() const { return mComponentsArea; }
    QWidget *emptyNote() const { return mEmptyNote; }

signals:
    void bootstrapPropertiesChanged();

private slots:
    void onSelectionChanged();
    void onSelectionChanged_advanced();
    void onSelectionChanged_bootstrap();
    void onSelectionChanged_components();
    void onSelectionChanged_background();
    void onSelectionChanged_anchor();
    void onCustomCssPropertyChange();
    void onAnimationPropertyChange();
    void onBootstrapChange();
    void onComponentPropertyChange();
    void onBackgroundPropertyChange();
    void onAnchorPropertyChange();
    void onSelectionCleaned();
    void onLangChange(const QString &lng);
    void onTypeLayoutBackgroundChange(int typeLayout);
    void onSomeDatasChange();

private:
    PageLayoutScene *scene() const;
    QList<QGraphicsItem *> selectedItems() const;
    void pushPendingUndoState();
    void pushUndoState();
    void updateEmptyNote();

    QPointer<PageLayoutEditor> mEditor;
    QPointer<InspectorBootstrap> mBootstrap;
    QPointer<InspectorAnchor> mAnchor;
    QPointer<InspectorWidgetBoxModel> mBoxModel;
    QPointer<InspectorAdvanced> mAdvanced;
    QPointer<InspectorWidgetCssCustom> mCssCustom;
    QPointer<InspectorWidgetAnimation> mAnimation;
    QPointer<QWidget> mComponentsArea;
    QPointer<QWidget> mEmptyNote;
    bool mPendingUndo = false;
    QPointer<InspectorComponent> mComponentInspector;
};
