#pragma once

#include "src/sitelune_global.h"

#include <QWebView>

class QWheelEvent;

// The in-place rich-text editor of text components, laid over the layout editor's viewport.
// It is hidden until a text component starts editing.
class SITELUNE_EXPORT WebViewEditorSL : public QWebView
{
    Q_OBJECT
public:
    explicit WebViewEditorSL(QWidget *parent = nullptr);

    // Shown and editing.
    bool isActive() const { return mActive; }

public slots:
    // Ends the editing: editFinished, and the focus goes back to the parent widget.
    void editionClose();
    // Hides the editor and announces activated(false).
    void hide();

signals:
    void wheelEventReceived(QWheelEvent *event);
    void activated(bool active);
    void editFinished();
    void modified();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    bool mActive = false;
};
