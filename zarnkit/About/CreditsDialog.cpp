/*
 * Reads an HTML page from the application's data folder as UTF-8 and hands the finished text to
 * the base dialog, so the page is loaded once, during construction.
 */
#include "CreditsDialog.h"

#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCoreApplication>

namespace {

QString creditsHtml()
{
    const QString path = ApplicationUtils::pathDatas() + QStringLiteral("credits.html");
    return QString::fromUtf8(FileUtils::readFileContent(path, false));
}

} // namespace

CreditsDialog::CreditsDialog(QWidget *parent, const QString &title)
    : TextDialog(parent, title, creditsHtml())
{
}

QString CreditsDialog::titleAction()
{
    return QCoreApplication::translate("CreditsDialog", "Thanks");
}
