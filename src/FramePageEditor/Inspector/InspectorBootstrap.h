#pragma once

#include "src/sitelune_global.h"

#include "ButtonGroupVisibility.h"
#include "ButtonScreenGroupBSProperties.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Button/Button.h"

#include "src/Shell/Frames/ControlSynchronizer.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

class Button;
class ButtonGroupVisibility;
class ButtonScreenGroupBSProperties;
class ComboBox;
class IntPropAccordingScreenLineEditWidget;
class ItemGeneric;
class PageLayoutEditor;
class PageLayoutScene;

// The "Bootstrap properties" section of the inspector: per-screen hiding, cascading, vertical
// alignment of components, spacing of rows and containers and the height of spacer rows of
// the selected elements. Edits go straight into the elements' data; each handler that changed
// something ends with one modified().
class SITELUNE_EXPORT InspectorBootstrap : public QWidget
{
    Q_OBJECT
public:
    InspectorBootstrap(QWidget *parent, PageLayoutEditor *editor);

    void enterBootstrapData();
    // Binds the editors to nothing: the elements they edited may be deleted next.
    void releaseBindings();
    // Adds or removes the "Full" entry of the alignment list, silently.
    void setFullAlignmentOffered(bool offered);

    ButtonGroupVisibility *hidingButtons() const { return mHidingButtons; }
    ButtonScreenGroupBSProperties *cascadingButtons() const { return mCascadingButtons; }
    ComboBox *alignmentCombo() const { return mAlignCombo; }
    QWidget *hideSubsection() const { return mHideSection; }
    QWidget *cascadingSubsection() const { return mCascadingSection; }
    QWidget *alignmentSubsection() const { return mAlignSection; }
    QWidget *rowSubsection() const { return mRowSection; }
    QWidget *spacerSubsection() const { return mSpacerSection; }
    QWidget *verticalSpacingSubsection() const { return mVSpacingSection; }
    Button *normalizeButton() const { return mNormalizeButton; }

signals:
    void modified();
    void modifiedLowPriority();

private slots:
    void onNormalizeCurrentRow();
    void updateVisibilityGroup();
    void onScreenChanged();
    void onScreenChanged(int screen);
    void onHidingModified();
    void onHeightRowSpacerModified();
    void onCascadingModified();
    void onHorizontalRowSpacingModified();
    void onVerticalRowSpacingModified();
    void onCompVAlignModified();

private:
    PageLayoutScene *scene() const;
    QList<ItemGeneric *> selectedItems() const;
    QWidget *addSubsection(int spacing);
    IntPropAccordingScreenLineEditWidget *addSpacingEditor(QWidget *section, const QString &label, int defaultValue);
    void bindSpacerHeight();
    void bindHorizontalSpacing();
    void bindVerticalSpacing();
    void repaintScene();

    ControlSynchronizer mSynchronizer;
    QPointer<QWidget> mHideSection;
    QPointer<ButtonGroupVisibility> mHidingButtons;
    QPointer<QWidget> mCascadingSection;
    QPointer<ButtonScreenGroupBSProperties> mCascadingButtons;
    QPointer<QWidget> mRowSection;
    QPointer<IntPropAccordingScreenLineEditWidget> mHSpacingEdit;
    QPointer<QWidget> mVSpacingSection;
    QPointer<IntPropAccordingScreenLineEditWidget> mVSpacingEdit;
    QPointer<QWidget> mSpacerSection;
    QPointer<QVBoxLayout> mGroupLayout;
    QPointer<PageLayoutEditor> mEditor;
    QPointer<IntPropAccordingScreenLineEditWidget> mSpacerHeightEdit;
    QPointer<Button> mNormalizeButton;
    QPointer<QWidget> mAlignSection;
    QPointer<ComboBox> mAlignCombo;
};
