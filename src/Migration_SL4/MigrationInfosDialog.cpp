/*
 * Turns the result of an import into one read-only text, built once while the dialog is
 * constructed. The text runs from the server's outcome through the counts to the lists of files
 * that failed, and a part with nothing to tell adds no line. The infos are read only during
 * construction and the pointer is not kept, so later changes to them do not show.
 */
#include "MigrationInfosDialog.h"

#include "MigrationInfos.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

MigrationInfosDialog::MigrationInfosDialog(QWidget *parent, const MigrationInfos *infos)
    : SLDialog(parent)
{
    setObjectName(QStringLiteral("MigrationInfosDialog"));
    resize(643, 367);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *edit = new QPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setReadOnly(true);
    layout->addWidget(edit);
    // Close has the reject role in Qt, so it is the rejected connection that ends the dialog.
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    setWindowTitle(tr("Sitelune4 Importation information"));
    QString text = windowTitle() + QLatin1Char('\n');
    // Without infos the report is its title line alone.
    if (!infos) {
        edit->setPlainText(text);
        return;
    }
    // The reader sets conn_settings together with ServerAdded, so at most one of these three
    // branches applies; NoServer writes nothing.
    if (infos->conn_settings) {
        text += tr("FTP/Sql settings imported in wallet !") + QLatin1Char('\n');
        text += tr("Added to the connection wallet: %1").arg(infos->server_label) + QLatin1Char('\n');
        // The older passwords are not carried over.
        text += tr("Please enter the FTP and SQL passwords again in the connection wallet.") + QLatin1Char('\n');
    } else if (infos->server_outcome == MigrationInfos::ServerAlreadyInWallet) {
        text += tr("The connection wallet already holds this server, left as it was: %1").arg(infos->server_label)
            + QLatin1Char('\n');
    } else if (infos->server_outcome == MigrationInfos::ServerNotSaved) {
        // Both texts go into one arg call, so a "%1" or "%2" inside the system's reason is not
        // taken for a placeholder.
        text += tr("The server could not be added to the connection wallet (%1): %2")
                    .arg(infos->server_error, infos->server_label)
            + QLatin1Char('\n');
    }
    const bool albums = infos->gallery_count > 0;
    if (albums)
        text += tr("%1 photo albums (%2 photos)").arg(infos->gallery_count).arg(infos->gallery_images_count)
            + QLatin1Char('\n');
    // One of the two counts is enough: a site that gave only two templates reads "0 page(s) 2
    // template(s)".
    const bool pages = infos->page_count > 0 || infos->template_count > 0;
    if (pages)
        text += tr("%1 page(s) %2 template(s)").arg(infos->page_count).arg(infos->template_count) + QLatin1Char('\n');
    if (infos->res_count > 0)
        text += tr("%1 resource(s)").arg(infos->res_count) + QLatin1Char('\n');
    // Pages or files that failed hold this line back, since the site did have something to import.
    // Unread files do not, and neither does an added server.
    if (infos->res_count == 0 && !albums && !pages && infos->unsaved_pages.isEmpty()
        && infos->uncopied_files.isEmpty())
        text += tr("No elements to import !") + QLatin1Char('\n');
    if (!infos->unread_files.isEmpty()) {
        text += tr("These files of the site could not be read, and what they hold was not imported:")
            + QLatin1Char('\n');
        for (const QString &file : infos->unread_files)
            text += file + QLatin1Char('\n');
    }
    if (!infos->uncopied_files.isEmpty()) {
        text += tr("These files of the site could not be copied into the project and were not imported:")
            + QLatin1Char('\n');
        for (const QString &file : infos->uncopied_files)
            text += file + QLatin1Char('\n');
    }
    if (!infos->unsaved_pages.isEmpty()) {
        text += tr("These pages of the site could not be saved in the project and were not imported:")
            + QLatin1Char('\n');
        for (const QString &page : infos->unsaved_pages)
            text += page + QLatin1Char('\n');
    }
    // These lines get no heading, because each entry is already a full sentence.
    for (const QString &file : infos->unwritten_files)
        text += file + QLatin1Char('\n');
    edit->setPlainText(text);
}
