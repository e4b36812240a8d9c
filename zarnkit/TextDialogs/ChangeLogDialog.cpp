#include "ChangeLogDialog.h"

#include "zarnkit/Updater/ApplicationVersionChecker.h"

ChangeLogDialog::ChangeLogDialog(QWidget *parent, const QString &title)
    : TextDialog(parent, title, ApplicationVersionChecker::instance()->localChangelog())
{
}

QString ChangeLogDialog::titleAction()
{
    return tr("See change logs");
}
