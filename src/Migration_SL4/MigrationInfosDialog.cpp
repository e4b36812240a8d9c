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
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    if (!infos)
        return;
    QStringList lines;
    lines << tr("Connection settings: %1").arg(infos->conn_settings)
          << tr("Photo albums: %1 (%2 photos)").arg(infos->gallery_count).arg(infos->gallery_images_count)
          << tr("Resources: %1").arg(infos->res_count) << tr("Pages: %1").arg(infos->page_count)
          << tr("Templates: %1").arg(infos->template_count);
    edit->setPlainText(lines.join(QLatin1Char('\n')));
}
