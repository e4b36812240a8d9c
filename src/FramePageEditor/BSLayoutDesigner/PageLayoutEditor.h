#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsView>

class BSEditorSelection;
class PageLayoutScene;

// The view of the page being edited; it holds its scene.
class SITELUNE_EXPORT PageLayoutEditor : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PageLayoutEditor(QWidget *parent = nullptr);

    PageLayoutScene *layoutScene() const { return mScene; }
    BSEditorSelection *selection() const;
    // Scrolls so that the item shows with 50 px around it.
    void ensureItemVisible(QGraphicsItem *item);
    QRectF viewportRect() const;
    double viewportWidth() const;

private:
    PageLayoutScene *mScene;
};
