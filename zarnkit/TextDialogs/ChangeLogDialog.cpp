/*
 * Fills a TextDialog with the change log that ApplicationVersionChecker reads from the
 * installation folder. When there is no text to show, installedChangelog() returns a sentence with
 * the reason instead, so the dialog is never blank.
 */
#include "ChangeLogDialog.h"

#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const ApplicationVersionChecker *checker = ApplicationVersionChecker::instance();
    const QString html = checker->localChangelog();
    // Blank content does not tell why it is blank, so the steps below test in turn for a missing,
    // an unreadable and an empty file.
    if (!html.trimmed().isEmpty())
        return html;
    const QString path = checker->localChangelogPath();
    if (!QFileInfo::exists(path))
        return tr("The change log of this version cannot be shown: its file is missing from the installation.");
    // The sentence is shown as HTML, so a path with & or < must be escaped.
    const QString shownPath = QDir::toNativeSeparators(path).toHtmlEscaped();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("The change log of this version cannot be shown: its file %1 cannot be read (%2).")
            .arg(shownPath, file.errorString().toHtmlEscaped());
    return tr("The change log of this version cannot be shown: its file %1 is empty.").arg(shownPath);
}
