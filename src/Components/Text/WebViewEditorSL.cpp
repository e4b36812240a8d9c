#include "WebViewEditorSL.h"

#include <QWheelEvent>

WebViewEditorSL::WebViewEditorSL(QWidget *parent)
    : QWebView(parent)
{
}

void WebViewEditorSL::editionClose()
{
    if (!mActive)
        return;
    emit editFinished();
    if (parentWidget())
        parentWidget()->setFocus();
}

void WebViewEditorSL::hide()
{
    QWebView::hide();
    mActive = false;
    emit activated(false);
}

void WebViewEditorSL::wheelEvent(QWheelEvent *event)
{
    emit wheelEventReceived(event);
}
