/*
 * Shows how many elements the scene's filter finds and switches the cascading flag of the scene's
 * filter state. The check box runs onControlFilterChange, which sets the flag, recounts through
 * applyFilter and emits its signals only if the flags really changed. Scene, page, property and
 * undo signals run updateVisibility, which refreshes the number and the visibility and may clear
 * the check box, which leads back into the first path. Without a scene, both paths do nothing.
 */
#include "CascadingInfoWidget.h"

#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneFilterState.h"
#include "src/Shell/GuiSignalHandler.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel *whiteLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    DrawUtils::setWidgetColorText(label, Qt::white);
    return label;
}

} // namespace

// mFilterState is a plain pointer obtained from the scene and is not cleared with it. mScene is a
// QPointer that turns null when the scene is destroyed, so it must be tested before the state is
// used.
CascadingInfoWidget::CascadingInfoWidget(PageLayoutScene *scene, QWidget *parent)
    : QWidget(parent)
    , mScene(scene)
    , mFilterState(scene ? &scene->filterState() : nullptr)
{
    const ButtonSlrcStyle grey = GuiTheme::buttonStyleGrey();
    QFont font = GuiTheme::defaultFont();
    // Family and size are taken from the grey button style only where it sets them; otherwise the
    // default font's values remain.
    if (!grey.fontFamily.isEmpty())
        font.setFamily(grey.fontFamily);
    if (grey.fontPixelSize > 0)
        font.setPixelSize(grey.fontPixelSize);
    font.setBold(grey.state(ButtonSlrcStyle::Normal).bold == 1);
    setFont(font);

    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *icon = new QLabel(this);
    QPixmap pixmap = QPixmap(QStringLiteral(":/bootstrap/cascading.png"))
                         .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The tint must come before setPixmap, because the label keeps its own copy of the pixmap.
    ImageUtils::colorize(pixmap, Qt::white);
    icon->setPixmap(pixmap);
    icon->setScaledContents(true);
    icon->setFixedSize(20, 20);
    icon->setAlignment(Qt::AlignRight);
    layout->addWidget(icon);
    layout->addSpacing(5);
    layout->addWidget(whiteLabel(this, tr("Filter cascading")));
    layout->addWidget(whiteLabel(this, QStringLiteral(" : ")));
    mCountLabel = whiteLabel(this, QStringLiteral("0"));
    layout->addWidget(mCountLabel);
    layout->addWidget(whiteLabel(this, QStringLiteral(" ")));
    mCheckBox = new QCheckBox(this);
    layout->addWidget(mCheckBox);
    setToolTip(tr("tooltip-filter cascading"));

    connect(mCheckBox, &QCheckBox::toggled, this, &CascadingInfoWidget::onControlFilterChange);
    if (scene)
        connect(scene, QOverload<>::of(&PageLayoutScene::bscrenChanged), this, &CascadingInfoWidget::updateVisibility);
    connect(CurrentPageManager::instance(), QOverload<>::of(&CurrentPageManager::pageOpened), this,
            &CascadingInfoWidget::updateVisibility);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::Inspector_bootstrapPropertiesChanged, this,
            &CascadingInfoWidget::updateVisibility);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::undoRedoOperationDone, this,
            &CascadingInfoWidget::updateVisibility);
    // Sets the first count and visibility. Without a scene it returns at once and the label keeps
    // its 0.
    updateVisibility();
}

void CascadingInfoWidget::applyFilter()
{
    if (!mScene || !mFilterState)
        return;
    mFilterState->update(mScene);
    // Recorded after the recount and read from the check box itself.
    mFilterState->cascadingFilterOn = mCheckBox && mCheckBox->isChecked();
}

void CascadingInfoWidget::onControlFilterChange(bool on)
{
    if (!mScene || !mFilterState)
        return;
    // Taken before setFlag and applyFilter, as both work on the same state; the comparison below
    // covers the two together.
    const int before = mFilterState->flags();
    mFilterState->setFlag(SceneFilterState::CascadingElements, on);
    applyFilter();
    if (mFilterState->flags() != before) {
        // The argument tells whether any filter flag is set, not just this one. Switching
        // cascading off while another flag remains still sends true.
        emit filterDisplayActivated(mFilterState->flags() != 0);
        emit filterChanged();
    }
    mScene->update();
}

void CascadingInfoWidget::updateVisibility()
{
    if (!mScene)
        return;
    int shown = 0;
    // Two numbers come back: the returned count decides whether the widget appears, while shown
    // fills the label and decides whether the switch may stay on.
    const int count = mScene->countFilteredElements(&shown);
    bool visible = count > 0;
    if (const ScreenProperties *screens = ScreenProperties::ofProject(Project::instance())) {
        if (screens->screenCount() == 2 && screens->autoCascadingOnMobile())
            visible = false;
    }
    setVisible(visible);
    if (mCountLabel)
        mCountLabel->setText(QString::number(shown));
    // A filter with nothing to show is switched off. If the box was checked, setChecked emits
    // toggled and onControlFilterChange clears the flag; if it was already clear, nothing is
    // emitted.
    if (shown == 0 && mCheckBox)
        mCheckBox->setChecked(false);
}
