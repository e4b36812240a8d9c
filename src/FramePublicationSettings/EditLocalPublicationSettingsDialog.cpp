/*
 * Shows a checkable group with a folder field, and edits a working copy of the caller's
 * publication settings. The constructor builds the widgets through Form and loads them from the
 * copy. A folder picked with the button goes into the copy at once and is then shown again in the
 * field, while typed text is read only in accept(). accept() validates the field, completes the
 * copy and carries it over to the caller's object, which is kept as a plain pointer and must
 * outlive the dialog.
 */
#include "EditLocalPublicationSettingsDialog.h"

#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Holds plain pointers to the widgets. Their Qt parents own them, so destroying a Form deletes
// none of them; the pointers are null until setupUi() has run.
struct EditLocalPublicationSettingsDialog::Form
{
    QLabel *label_title = nullptr;
    QLabel *label_description = nullptr;
    QGroupBox *cb_enable_local_publication = nullptr;
    QLabel *label_folder = nullptr;
    QLineEdit *edit_folder = nullptr;
    QPushButton *bt_choose_folder = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        // Form has no tr() of its own; calling the dialog's keeps the texts in the dialog's
        // translation context.
        label_title = new QLabel(EditLocalPublicationSettingsDialog::tr("Local publication title"), dialog);
        label_title->setObjectName(QStringLiteral("label_title"));
        QFont font = label_title->font();
        font.setBold(true);
        label_title->setFont(font);
        label_description = new QLabel(EditLocalPublicationSettingsDialog::tr("Local publication description"), dialog);
        label_description->setObjectName(QStringLiteral("label_description"));
        label_description->setWordWrap(true);
        cb_enable_local_publication
            = new QGroupBox(EditLocalPublicationSettingsDialog::tr("Activate local publication"), dialog);
        cb_enable_local_publication->setObjectName(QStringLiteral("cb_enable_local_publication"));
        // Qt disables the children of an unchecked group box, so the label, the field and the
        // button follow the tick without any code here. That is why they are parented to the group
        // and not to the dialog.
        cb_enable_local_publication->setCheckable(true);
        label_folder = new QLabel(EditLocalPublicationSettingsDialog::tr("Local folder"), cb_enable_local_publication);
        edit_folder = new QLineEdit(cb_enable_local_publication);
        edit_folder->setObjectName(QStringLiteral("edit_folder"));
        bt_choose_folder = new QPushButton(QStringLiteral("..."), cb_enable_local_publication);
        bt_choose_folder->setObjectName(QStringLiteral("bt_choose_folder"));
        auto *row = new QHBoxLayout(cb_enable_local_publication);
        row->addWidget(label_folder);
        row->addWidget(edit_folder, 1);
        row->addWidget(bt_choose_folder);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));

        auto *layout = new QVBoxLayout(dialog);
        layout->addWidget(label_title);
        layout->addWidget(label_description);
        layout->addWidget(cb_enable_local_publication);
        layout->addStretch();
        layout->addWidget(buttonBox);
    }
};

EditLocalPublicationSettingsDialog::EditLocalPublicationSettingsDialog(QWidget *parent,
                                                                       LocalPublicationSettings *settings)
    : Dialog(parent)
    , mForm(std::make_unique<Form>())
    , mSettings(*settings)
    , mTarget(settings)
{
    // Must come first: the lines below use the widgets that it creates.
    mForm->setupUi(this);
    setWindowTitle(tr("Local publication"));
    setFixedSize(500, 250);
    mForm->cb_enable_local_publication->setChecked(mSettings.isEnabled());
    updateFolderEdit();
    connect(mForm->bt_choose_folder, &QPushButton::clicked, this, &EditLocalPublicationSettingsDialog::onChooseFolder);
    connect(mForm->buttonBox, &QDialogButtonBox::accepted, this, &EditLocalPublicationSettingsDialog::accept);
    connect(mForm->buttonBox, &QDialogButtonBox::rejected, this, &EditLocalPublicationSettingsDialog::reject);
}

// Defined here because unique_ptr needs the complete Form to delete it, and the header only
// declares that type.
EditLocalPublicationSettingsDialog::~EditLocalPublicationSettingsDialog() = default;

// Shows the folder of the working copy in clean form with one closing slash: "/home/me/old/../www"
// becomes "/home/me/www/", and "/" stays as it is. An empty folder is left out of this, since
// adding the slash would turn "no folder" into the root.
void EditLocalPublicationSettingsDialog::updateFolderEdit()
{
    QString folder = mSettings.folderPath();
    if (!folder.isEmpty()) {
        folder = QDir::cleanPath(folder);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
    }
    mForm->edit_folder->setText(folder);
}

void EditLocalPublicationSettingsDialog::onChooseFolder()
{
    QString start = mForm->edit_folder->text().trimmed();
    if (start.isEmpty())
        start = ApplicationUtils::pathDocuments();
    // A cancelled chooser returns an empty string, which leaves both the field and the working
    // copy as they were.
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        setChosenFolder(folder);
}

// Changes only the working copy and the field; the caller's settings wait for accept(). The
// current tick is stored along with the folder.
void EditLocalPublicationSettingsDialog::setChosenFolder(const QString &folder)
{
    mSettings.setEnabled(mForm->cb_enable_local_publication->isChecked());
    mSettings.setLocalFolder(folder);
    updateFolderEdit();
}

// Each failed check returns early, with the dialog still open and the caller's settings untouched.
// When the group is unticked the field is neither checked nor read: the copy keeps the folder it
// already had, and text typed meanwhile is dropped. When it is ticked, a path such as "www" is
// refused even if that folder exists, and so is the path of a plain file. An accepted
// "/home/me/www/" is stored without its closing slash.
void EditLocalPublicationSettingsDialog::accept()
{
    const bool enabled = mForm->cb_enable_local_publication->isChecked();
    const QString typed = mForm->edit_folder->text().trimmed();
    if (enabled) {
        if (!InputValidatorUtils::validateNoEmpty(mForm->edit_folder, tr("You have to fill a valid folder !")))
            return;
        // A relative path would depend on the folder the program was started from.
        if (QDir::isRelativePath(typed) || !QDir(typed).exists()) {
            MessageBoxZarn::warning(this, QString(), tr("Folder is not valid !"), QMessageBox::Ok);
            return;
        }
        // The field is the folder, whether it was typed or chosen with "...".
        mSettings.setLocalFolder(QDir::cleanPath(typed));
    }
    mSettings.setEnabled(enabled);
    // The tick and the folder are also set one by one, so these two do not depend on what copy()
    // covers.
    mTarget->copy(mSettings);
    mTarget->setEnabled(mSettings.isEnabled());
    mTarget->setLocalFolder(mSettings.localFolder());
    Dialog::accept();
}
