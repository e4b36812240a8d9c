/*
 * Names the languages with customised messages and, on a button click, writes a copy of each one's
 * file into a folder below the temporary path, then opens that folder. refresh() sets both the
 * label and the enabled state from the DataLocalizer. The constructor does not call it, so the
 * label stays empty until refresh() or onModifiedState() runs. Write failures are gathered into
 * one warning, and the folder is then not opened.
 */
#include "ExportFilesPanel.h"

#include "platform/log/Log.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

ExportFilesPanel::ExportFilesPanel(QWidget *parent, DataLocalizer *data)
    : QWidget(parent)
    , mData(data)
{
    auto *layout = new QVBoxLayout(this);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    mLabel = new QLabel(this);
    mLabel->setWordWrap(true);
    layout->addWidget(mLabel);
    auto *button = new QToolButton(this);
    button->setText(tr("Open message folder") + QStringLiteral("..."));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    connect(button, &QToolButton::clicked, this, &ExportFilesPanel::openMessageFolder);
    layout->addWidget(button, 0, Qt::AlignTop);
}

QString ExportFilesPanel::exportFolder()
{
    // Ends with a slash, which exportCustomizedFiles() relies on when it appends a bare file name.
    return ApplicationUtils::tempPath() + QStringLiteral("ExportFilesPanel/");
}

void ExportFilesPanel::onModifiedState(bool modified)
{
    mModifiedState = modified;
    refresh();
}

void ExportFilesPanel::refresh()
{
    const QStringList langs = mData->customizedLangs();
    QStringList names;
    for (const QString &lang : langs)
        names << LocalizationHelpers::labelLanguage(lang, false);
    // The names are joined in bold, as in "<b>French, German</b>"; the label recognises the tags
    // as rich text.
    if (names.isEmpty())
        mLabel->setText(tr("You have not customized any messages."));
    else
        mLabel->setText(tr("You have customized the messages in %1. Help us improve our software.")
                            .arg(QStringLiteral("<b>") + names.join(QStringLiteral(", "))
                                 + QStringLiteral("</b>")));
    // Disables the whole panel, button included, while the modified state is set or when there is
    // nothing to export.
    setEnabled(!mModifiedState && !langs.isEmpty());
}

bool ExportFilesPanel::exportCustomizedFiles(QStringList *failed)
{
    const QString folder = exportFolder();
    // Also succeeds when the folder already exists. The result is not looked at, because a folder
    // that could not be made shows up as failed writes below.
    QDir().mkpath(folder);
    // A file of an earlier export that cannot be removed stays beside this export's files;
    // each of these is checked below, a folder that refuses writes refusing them too.
    (void)FileUtils::removeContentDirectory(folder, false);
    bool allWritten = true;
    for (const QString &lang : mData->customizedLangs()) {
        const MessagesLocalizerFile *file = mData->localizerCustom(lang, false);
        const QString path = folder + QStringLiteral("translation_") + lang + QStringLiteral(".zarnts");
        // Written apart from the file's own path, which stays the customised file's.
        bool whole = false;
        const QByteArray bytes = file->toString(QString(), &whole).toUtf8();
        // Preset for the case where whole is false: the write is then skipped, and with it the
        // only call that is given this variable to fill.
        QString reason = tr("its messages could not be written as XML");
        if (whole && FileUtils::writeFileContent(path, bytes, &reason))
            continue;
        SLLOG(LogFailure) << QStringLiteral("cant write ") << path << reason;
        if (failed)
            *failed << FileUtils::unwrittenFileText(path, reason);
        // The loop goes on after a failure, so the other languages are still exported and failed
        // gets one entry for each file that was not written.
        allWritten = false;
    }
    return allWritten;
}

void ExportFilesPanel::openMessageFolder()
{
    QStringList failed;
    if (!exportCustomizedFiles(&failed)) {
        MessageBoxZarn::warning(this, QString(), failed.join(QLatin1Char('\n')));
        return;
    }
    // Reached only when each copy was written; otherwise the warning lists the failures, one per
    // line.
    QDesktopServices::openUrl(QUrl::fromLocalFile(exportFolder()));
}
