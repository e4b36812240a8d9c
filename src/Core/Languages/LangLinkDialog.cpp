/*
 * Offers the project's site languages in a table and remembers the code selected at acceptance.
 * The OK button and a double click both end in accept(); cancelling keeps the code the dialog was
 * opened with.
 */
#include "LangLinkDialog.h"

#include "LanguageTableWidget.h"
#include "src/Core/Project/Project.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

LangLinkDialog::LangLinkDialog(QWidget *parent, const QString &currentLang)
    : SLDialog(parent)
    , mTable(new LanguageTableWidget(this, Project::instance()))
    , mSelectedLang(currentLang)
{
    setWindowTitle(tr("Choose lang of link"));
    auto *layout = new QVBoxLayout(this);
    setMinimumSize(550, 200);

    // Both options are set before refresh(), which reads them while it builds the rows.
    mTable->setSiteLanguagesOnly(true);
    mTable->setBoldActiveRows(false);
    connect(mTable, &QTableWidget::itemDoubleClicked, this, &LangLinkDialog::onItemDoubleClicked);
    mTable->refresh();
    mTable->selectLang(currentLang);
    // refresh() ends by applying the project's own multilingual look, which may grey the rows
    // after the first, so this call has to follow it to show them all as active.
    mTable->setMultiLangLook(true);
    layout->addWidget(mTable);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LangLinkDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LangLinkDialog::reject);
    layout->addWidget(buttons);
}

void LangLinkDialog::accept()
{
    mSelectedLang = mTable->selectedLang();
    Dialog::accept();
}

void LangLinkDialog::onItemDoubleClicked(QTableWidgetItem *)
{
    accept();
}
