/*
 * Lets the user give a set of containers one of three box and background layouts, with a preview
 * and a short description of the choice. Data flows in through setContainers(), which works out
 * the containers' common mode and loads it into the combo. It flows out through
 * onComboBoxLayoutBGChanged(), which writes the chosen mode to each container, emits the signals
 * and then repaints the editor. LayoutBgComputer translates in both directions between combo codes
 * and the flags kept by the containers.
 */
#include "InspectorAdvanced.h"

#include "BackgroundLayoutPreviewWidget.h"
#include "InspectorUi.h"
#include "LayoutBgComputer.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"

#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The inspector's section and group margins and its main group-box look.
const QMargins sectionMargins(4, 4, 4, 5);
const QMargins groupMargins(4, 12, 4, 4);
const char *const mainGroupBoxStyle =
    "QGroupBox { font-weight: bold; border: 1px solid #d0d0d0; border-radius: 3px; margin-top: 8px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }";

} // namespace

InspectorAdvanced::InspectorAdvanced(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mPreview(nullptr)
    , mChoice(nullptr)
    , mDescription(nullptr)
    , mEditor(editor)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(sectionMargins);
    auto *group = new QGroupBox(tr("Layout Box"), this);
    group->setStyleSheet(QString::fromLatin1(mainGroupBoxStyle));
    outer->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(groupMargins);
    groupLayout->setSpacing(10);

    auto *choiceRow = new QHBoxLayout;
    mChoice = new ComboBox(group);
    mChoice->addItem(tr("Layout Box normal"), LayoutBgComputer::BoxNormal);
    mChoice->addItem(tr("Layout Bg extended"), LayoutBgComputer::BackgroundExtended);
    mChoice->addItem(tr("Layout Box extended"), LayoutBgComputer::BoxExtended);
    choiceRow->addWidget(mChoice);
    choiceRow->addStretch();
    groupLayout->addLayout(choiceRow);
    // A choice of the item already shown counts too: on a mixed selection it is the only way
    // to give every container the layout the combo shows.
    connect(mChoice, QOverload<int>::of(&QComboBox::activated), this, &InspectorAdvanced::onComboBoxLayoutBGChanged);

    auto *previewColumn = new QVBoxLayout;
    previewColumn->setContentsMargins(0, 0, 0, 0);
    // The preview gets the address of mContainers, so a list assigned later reaches it without
    // being passed again; recompute() is then enough.
    mPreview = new BackgroundLayoutPreviewWidget(group, &mContainers);
    mPreview->setFixedSize(120, 60);
    // The handler of the combo therefore doesn't refresh the preview itself: emitting modified()
    // does it.
    connect(this, &InspectorAdvanced::modified, mPreview, &BackgroundLayoutPreviewWidget::onChange);
    previewColumn->addWidget(mPreview);
    mDescription = new QLabel(group);
    InspectorUi::setSmallFont(mDescription);
    mDescription->setWordWrap(true);
    previewColumn->addWidget(mDescription);
    groupLayout->addLayout(previewColumn);
    groupLayout->addSpacing(10);
}

bool InspectorAdvanced::setContainers(const QList<DataContainer_nr *> &containers)
{
    if (containers != mContainers)
        mContainers = containers;
    mPreview->recompute();

    LayoutBgComputer computer;
    computer.compute(&mContainers);
    // findData() gives -1 for a mode without an entry; the combo then keeps what it showed before.
    const int index = mChoice->findData(computer.mode());
    if (index >= 0) {
        // Loading a selection is not an edit, so the combo stays silent while its state is set.
        const QSignalBlocker blocker(mChoice);
        mChoice->setMixedValues(computer.mixed);
        mChoice->setCurrentIndex(index);
    }
    // No single description fits containers with different modes, so a mixed selection shows none.
    mDescription->setText(computer.mixed ? QString() : LayoutBgComputer::description(computer.mode()));
    return true;
}

void InspectorAdvanced::onComboBoxLayoutBGChanged(int index)
{
    // The signal carries a row index; the mode is read from the item's data, so it doesn't depend
    // on the order of the entries.
    const int code = mChoice->itemData(index).toInt();
    LayoutBgComputer computer;
    computer.setMode(code);
    // Every container is about to get the same mode, so the selection stops being mixed.
    mChoice->setMixedValues(false);
    for (DataContainer_nr *container : qAsConst(mContainers)) {
        container->bootstrapProperties().setFluid(computer.boxExtended);
        // A container without such a background still keeps the fluid flag set just above.
        ComponentBackground *background = container->backgroundFluid();
        if (!background)
            continue;
        background->setEnabled(computer.backgroundExtended);
        // An image background survives the switch to an extended background; other types become a
        // plain colour.
        if (code == LayoutBgComputer::BackgroundExtended && background->type() != ComponentBackground::ImageBackground)
            background->setType(ComponentBackground::ColorBackground);
    }
    mDescription->setText(LayoutBgComputer::description(code));
    // Emitted once all containers are written, so receivers read the new state.
    emit typeLayoutBackgroundChange(code);
    emit modified();
    if (!mEditor)
        return;
    if (QGraphicsScene *scene = mEditor->scene())
        scene->invalidate(scene->sceneRect(), QGraphicsScene::AllLayers);
    mEditor->viewport()->update();
}

void InspectorAdvanced::onBackgroundChange()
{
    mPreview->recompute();
    mPreview->update();
}
