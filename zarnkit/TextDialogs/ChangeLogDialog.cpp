#include "ChangeLogDialog.h"

#include "zarnkit/Updater/ApplicationVersionChecker.h"

ChangeLogDialog::ChangeLogDialog(QWidget *parent, const QString &title)
    : TextDialog(parent, title, installedChangelog())
{
}

QString ChangeLogDialog::titleAction()
{
    return tr("See change logs");
}

QString ChangeLogDialog::installedChangelog()
{
    const QString html = ApplicationVersionChecker::instance()->localChangelog();
    if (!html.trimmed().isEmpty())
        return html;
    return tr("The change log of this version cannot be shown: its file is missing from the installation.");
}
