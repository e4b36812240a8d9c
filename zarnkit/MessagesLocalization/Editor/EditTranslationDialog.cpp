/*
 * Shows a one-line editor preset with the given text and hands back the typed key in a normalised
 * form.
 */
#include "EditTranslationDialog.h"

#include "widgetry/InputValidatorUtils.h"

#include <QLineEdit>
#include <QVBoxLayout>

EditTranslationDialog::EditTranslationDialog(QWidget *parent, const QString &text)
    : Dialog(parent)
{
    setWindowTitle(tr("Message key"));
    auto *layout = new QVBoxLayout(this);
    mLineEdit = new QLineEdit(text, this);
    layout->addWidget(mLineEdit);
    layout->addStretch();
    addDialogBox_OkCancel(layout);
    resize(500, 300);
}

QString EditTranslationDialog::keyMessage() const
{
    // simplified() trims both ends and folds inner runs of white space, so "  Menu   Open "
    // becomes "menu open".
    return mLineEdit->text().simplified().toLower();
}

// Returning without the base call keeps the dialog open for another try.
void EditTranslationDialog::accept()
{
    if (!InputValidatorUtils::validateNoEmpty(mLineEdit, QString()))
        return;
    Dialog::accept();
}
