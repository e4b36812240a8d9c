/*
 * Shows the world regions as a list of check boxes above OK and Cancel. The constructor builds one
 * item per region from MondialZoneDefinition, with the translated name as its text and the region
 * code stored under Qt::UserRole; selectedCodes() later reads those codes back from the ticked
 * items. The items themselves hold the choice, so a caller must read it while the dialog still
 * exists.
 */
#include "MondialRegionChooserDialog.h"

#include "MondialZoneDefinition.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace Ui {

// Creates the child widgets and keeps plain pointers to them. The dialog is their Qt parent and
// deletes them, so this holder needs no destructor of its own.
class MondialRegionChooserDialog
{
public:
    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("MondialRegionChooserDialog"));
        dialog->resize(358, 244);
        dialog->setWindowTitle(QString());
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setSpacing(6);
        verticalLayout->setContentsMargins(11, 11, 11, 11);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        listWidget = new QListWidget(dialog);
        listWidget->setObjectName(QStringLiteral("listWidget"));
        verticalLayout->addWidget(listWidget);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout->addWidget(buttonBox);
        QMetaObject::connectSlotsByName(dialog);
    }

    QVBoxLayout *verticalLayout = nullptr;
    QListWidget *listWidget = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

} // namespace Ui

MondialRegionChooserDialog::MondialRegionChooserDialog(QWidget *parent, const QStringList &codes)
    : Dialog(parent)
    , ui(new Ui::MondialRegionChooserDialog)
{
    ui->setupUi(this);
    ui->listWidget->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (const QString &code : MondialZoneDefinition::listeMondialRegion()) {
        // Passing the list as parent appends the item and gives the list its ownership.
        auto *item = new QListWidgetItem(MondialZoneDefinition::mondialRegionName(code), ui->listWidget);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Codes match exactly, case included; a given code that is not a listed region ticks
        // nothing and is absent from selectedCodes().
        item->setCheckState(codes.contains(code) ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, code);
    }
}

MondialRegionChooserDialog::~MondialRegionChooserDialog()
{
    delete ui;
}

QStringList MondialRegionChooserDialog::selectedCodes() const
{
    QStringList codes;
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        const QListWidgetItem *item = ui->listWidget->item(row);
        if (item->checkState() == Qt::Checked)
            codes.append(item->data(Qt::UserRole).toString());
    }
    return codes;
}
