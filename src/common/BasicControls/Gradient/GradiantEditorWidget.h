#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsView>

class GradientEditorScene;
class GradientProperties;

// A square preview on which two handles set the direction and stops of a two-colour linear
// gradient. It edits the bound record's two points in place.
class SITELUNE_EXPORT GradiantEditorWidget : public QGraphicsView
{
    Q_OBJECT
public:
    explicit GradiantEditorWidget(QWidget *parent = nullptr);

    // The widget must have its final size: the scene is fitted to it.
    void setGradient(GradientProperties *gradient);
    GradientEditorScene *editorScene() const { return mScene; }

public slots:
    void updateColors();

signals:
    void modified();

private:
    GradientEditorScene *mScene;
    GradientProperties *mGradient = nullptr;
};
