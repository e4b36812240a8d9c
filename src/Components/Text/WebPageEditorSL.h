#pragma once

#include "src/sitelune_global.h"

#include <QWebPage>

// The page of the text editor: links never navigate and the frame never scrolls; what the
// page's scripts print reaches the log.
class SITELUNE_EXPORT WebPageEditorSL : public QWebPage
{
    Q_OBJECT
public:
    explicit WebPageEditorSL(QObject *parent = nullptr);

protected:
    void javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID) override;
};
