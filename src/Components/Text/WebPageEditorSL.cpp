/*
 * Holds a page that hands clicked links to its owner and shows no scroll bars, and logs what
 * scripts print.
 */
#include "WebPageEditorSL.h"

#include "platform/log/Log.h"

#include <QWebFrame>

WebPageEditorSL::WebPageEditorSL(QObject *parent)
    : QWebPage(parent)
{
    setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
}

void WebPageEditorSL::javaScriptConsoleMessage(const QString &message, int lineNumber, const QString &sourceID)
{
    // A message oops from page.html at 12 is logged as oops(page.html:12).
    SLLOG(LogProjectFailure) << message + QStringLiteral("(") + sourceID + QStringLiteral(":")
                                    + QString::number(lineNumber) + QStringLiteral(")");
    QWebPage::javaScriptConsoleMessage(message, lineNumber, sourceID);
}
