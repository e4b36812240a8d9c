/*
 * Switches the parallax section between the editing widget and a label saying that a background
 * image is needed. refresh() reloads the selection and hides the whole group when loading fails,
 * while updateParallaxWidgetState() redoes only the choice between the two.
 */
#include "ParallaxGroup.h"

#include "ParallaxWidget.h"

#include <QLabel>
#include <QVBoxLayout>

ParallaxGroup::ParallaxGroup(QWidget *parent, PageLayoutEditor *editor)
    : QGroupBox(tr("Parallax effect"), parent)
    , mLabel(new QLabel(tr("Parallax is not active\nyou have to set a bg image"), this))
    , mWidget(new ParallaxWidget(this, editor))
{
    mLabel->setWordWrap(true);
    mLabel->setMargin(12);
    mLabel->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
    layout->addWidget(mWidget);
    connect(mWidget, &ParallaxWidget::modified, this, &ParallaxGroup::modified);
}

void ParallaxGroup::refresh()
{
    const bool loaded = mWidget->loadSelection();
    updateParallaxWidgetState();
    setVisible(loaded);
}

void ParallaxGroup::updateParallaxWidgetState()
{
    const bool possible = mWidget->isParallaxPossible();
    mWidget->refreshPreview();
    // The two calls take opposite values, so the label and the widget never show together.
    mWidget->setVisible(possible);
    mLabel->setVisible(!possible);
}
