#pragma once

#include "src/sitelune_global.h"

#include "PageLayoutScene.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"

#include <QGraphicsView>
#include <QPointer>

class BSEditorSelection;
class WebViewEditorSL;

// The view of the page being edited: it owns its scene, hosts the in-place text editor on its
// viewport and offers undo, redo, save and the page properties to the editor window.
class SITELUNE_EXPORT PageLayoutEditor : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PageLayoutEditor(QWidget *parent = nullptr, const PageEditorStartContext *context = nullptr);
    ~PageLayoutEditor() override;

    PageLayoutScene *scene() { return &mScene; }
    const PageLayoutScene *scene() const { return &mScene; }
    BSEditorSelection *selection() const;
    // Null once the editor is gone.
    WebViewEditorSL *textEditor() const;
    // Both false while a display filter is on.
    bool canUndo() const;
    bool canRedo() const;
    // Scrolls so that the item shows with 50 px around it; an item wider than the view shows
    // from its left edge.
    void ensureItemVisible(QGraphicsItem *item);
    void ensureSceneRectVisible(const QRectF &rect, int xMargin = 50, int yMargin = 50);
    QRectF viewportRect() const;
    double viewportWidth() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void closeTextEditorIfExists();
    // A sub page has no properties.
    void openFramePageProperties();
    void onRedrawScene();
    // Saves only a modified page, and says so when it cannot be written. False when the page
    // stays unsaved.
    [[nodiscard]] bool onSave();
    void action_Undo();
    void action_Redo();

signals:
    void dragFinished();
    void resized();
    void scrollDiff(int dx, int dy);

protected:
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void onPageOpened();

private:
    void applyLineStep();

    PageLayoutScene mScene;
    QPointer<WebViewEditorSL> mTextEditor;
    PageEditorStartContext mStartContext;
    bool mPasteTakenByOverride = false;
};
