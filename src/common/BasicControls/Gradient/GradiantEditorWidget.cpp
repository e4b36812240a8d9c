/*
 * Hosts the gradient scene in a view without scroll bars, passes the bound gradient to it and
 * relays its modified signal.
 */
#include "GradiantEditorWidget.h"

#include "GradientEditorScene.h"

GradiantEditorWidget::GradiantEditorWidget(QWidget *parent)
    : QGraphicsView(parent)
    , mScene(new GradientEditorScene(this))
{
    setScene(mScene);
    mScene->setBackgroundBrush(QBrush(QPixmap(QStringLiteral(":/BasicControls/pattern_transparent_bg16x16.png"))));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(mScene, &GradientEditorScene::modified, this, &GradiantEditorWidget::modified);
}

void GradiantEditorWidget::setGradient(GradientProperties *gradient)
{
    mGradient = gradient;
    // The scene rectangle comes first because the scene places its handles from it; a
    // 100-pixel-wide widget gets a 98-pixel scene.
    mScene->setSceneRect(0, 0, width() - 2, height() - 2);
    mScene->setGradient(gradient);
    mScene->updateBrush();
}

void GradiantEditorWidget::updateColors()
{
    mScene->updateBrush();
}
