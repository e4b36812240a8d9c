/*
 * Edits the mail settings of a publication: a table of header variables, one additional header
 * line and a check box. The table cells themselves are the working data: setParameters() fills
 * them from the settings, the buttons change them through EditEmailVariableDialog, and
 * getParameters() builds new variables from them. No settings object is kept between those calls,
 * so edits reach the settings only when getParameters() is called. modified() reports changes to
 * the owner of the form.
 */
#include "EmailSettingsForm.h"

#include "EditEmailVariableDialog.h"
#include "src/WebSynchronization/PublicationSettings/EmailSettings.h"
#include "src/WebSynchronization/PublicationSettings/EmailVariableSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Leaves out Qt::ItemIsEditable, which a new item has by default. A double click therefore opens
// the edit dialog and no editor inside the cell, and text changes go through takeVariable().
QTableWidgetItem *newCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

} // namespace

EmailSettingsForm::EmailSettingsForm(QWidget *parent)
    : QWidget(parent)
    , mTable(new QTableWidget(0, 2, this))
    , mAdd(new QPushButton(tr("Add"), this))
    , mEdit(new QPushButton(tr("Edit"), this))
    , mRemove(new QPushButton(tr("Remove"), this))
    , mReset(new QPushButton(tr("Reset"), this))
    , mHeader(new QLineEdit(this))
    , mWarning(new QCheckBox(tr("Disable the PHP mail warning"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Mail header variables"), this));
    mTable->setHorizontalHeaderLabels({tr("Name"), tr("Value")});
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->verticalHeader()->hide();
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *tableRow = new QHBoxLayout;
    tableRow->addWidget(mTable, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {mAdd, mEdit, mRemove, mReset})
        buttons->addWidget(button);
    buttons->addStretch();
    tableRow->addLayout(buttons);
    layout->addLayout(tableRow);
    layout->addWidget(new QLabel(tr("Additional mail header"), this));
    layout->addWidget(mHeader);
    layout->addWidget(mWarning);

    connect(mAdd, &QPushButton::clicked, this, &EmailSettingsForm::addVariable);
    connect(mEdit, &QPushButton::clicked, this, &EmailSettingsForm::editVariable);
    connect(mRemove, &QPushButton::clicked, this, &EmailSettingsForm::removeVariable);
    connect(mReset, &QPushButton::clicked, this, &EmailSettingsForm::resetParameters);
    connect(mTable, &QTableWidget::itemDoubleClicked, this, &EmailSettingsForm::onItemDoubleClicked);
    connect(mTable, &QTableWidget::itemSelectionChanged, this, &EmailSettingsForm::onItemSelectionChanged);
    // textEdited reports only what the user types, so the setText() in setParameters() does not
    // raise modified().
    connect(mHeader, &QLineEdit::textEdited, this, &EmailSettingsForm::modified);
    connect(mWarning, &QCheckBox::toggled, this, &EmailSettingsForm::modified);
    // No selection signal has come yet, so the first state of Edit and Remove is set by hand.
    onItemSelectionChanged();
}

// Fills both cells of the new row. The other methods rely on this when they use item(row, 0) and
// item(row, 1) without a null check.
void EmailSettingsForm::appendVariableRow(const EmailVariableSettings &variable)
{
    const int row = mTable->rowCount();
    mTable->insertRow(row);
    mTable->setItem(row, 0, newCell(variable.name()));
    mTable->setItem(row, 1, newCell(variable.value()));
    emit modified();
}

void EmailSettingsForm::addVariable()
{
    EmailVariableSettings variable;
    variable.setName(QStringLiteral("MyVar"));
    EditEmailVariableDialog dialog(this, &variable, true);
    dialog.setWindowTitle(tr("Add Variable"));
    // One row a run: taken again, the variable's row shows what it holds now.
    int added = -1;
    dialog.execThen([this, &variable, &added] {
        // With three rows in the table, the first run appends row 3 and sets "added" to 4 - 1 = 3;
        // a later run updates row 3 and adds no fourth variable.
        if (added < 0) {
            appendVariableRow(variable);
            added = mTable->rowCount() - 1;
            return;
        }
        takeVariable(added, variable);
    });
}

// Writes the variable into an existing row. When neither text differs it returns early, so
// confirming the dialog without a change does not raise modified().
void EmailSettingsForm::takeVariable(int row, const EmailVariableSettings &variable)
{
    if (mTable->item(row, 0)->text() == variable.name() && mTable->item(row, 1)->text() == variable.value())
        return;
    mTable->item(row, 0)->setText(variable.name());
    mTable->item(row, 1)->setText(variable.value());
    emit modified();
}

void EmailSettingsForm::editVariable()
{
    // currentRow() is -1 when the table has no current cell.
    const int row = mTable->currentRow();
    if (row < 0)
        return;
    EmailVariableSettings variable;
    variable.setName(mTable->item(row, 0)->text());
    variable.setValue(mTable->item(row, 1)->text());
    EditEmailVariableDialog dialog(this, &variable, false);
    dialog.setWindowTitle(tr("Edit variable"));
    dialog.execThen([this, row, &variable] { takeVariable(row, variable); });
}

void EmailSettingsForm::onItemDoubleClicked(QTableWidgetItem *)
{
    editVariable();
}

void EmailSettingsForm::removeVariable()
{
    const int row = mTable->currentRow();
    if (row < 0)
        return;
    mTable->removeRow(row);
    emit modified();
}

// A table can keep a current cell while nothing is selected, so both are tested before Edit and
// Remove are enabled.
void EmailSettingsForm::onItemSelectionChanged()
{
    const bool current = mTable->currentRow() >= 0 && !mTable->selectedItems().isEmpty();
    mEdit->setEnabled(current);
    mRemove->setEnabled(current);
}

// Replaces the whole content of the form. Loading is not silent: appendVariableRow() raises
// modified() once for each variable, and the check box raises it when its state changes. Three
// variables and a flipped box give four signals.
void EmailSettingsForm::setParameters(const EmailSettings &settings)
{
    mTable->setRowCount(0);
    for (const EmailVariableSettings *variable : settings.variableList())
        appendVariableRow(*variable);
    mHeader->setText(settings.additionnalMailHeader());
    mWarning->setChecked(settings.disablePhpMailWarning());
    onItemSelectionChanged();
}

// The list is cleared first, so repeated calls do not pile up duplicates. Variables are written in
// row order as new objects handed to the settings; the form keeps no pointer to them.
void EmailSettingsForm::getParameters(EmailSettings *settings) const
{
    settings->clearVariables();
    for (int row = 0; row < mTable->rowCount(); ++row) {
        auto *variable = new EmailVariableSettings;
        variable->setName(mTable->item(row, 0)->text());
        variable->setValue(mTable->item(row, 1)->text());
        settings->appendVariable(variable);
    }
    settings->setAdditionnalMailHeader(mHeader->text());
    settings->setDisablePhpMailWarning(mWarning->isChecked());
}

void EmailSettingsForm::resetParameters()
{
    const EmailSettings defaults;
    setParameters(defaults);
    // Raised here as well because setParameters() can stay silent, for instance when there are no
    // default variables and the box keeps its state.
    emit modified();
}
