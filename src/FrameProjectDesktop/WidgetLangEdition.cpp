/*
 * Edits the project's list of languages with a table, a column of buttons and a multilanguage
 * switch. Changes go straight into the project's localization properties, after which the table is
 * refreshed and modified() is emitted; that signal also brings the buttons up to date.
 * setProject() has to come first: without a project the handlers that add, remove or edit a
 * language do nothing.
 */
#include "WidgetLangEdition.h"

#include "src/Core/Languages/LangDialog.h"
#include "src/Core/Languages/LanguageTableWidget.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationItem.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/common/BasicControls/CheckBox.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Button/Button.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

Button *iconButton(QWidget *parent, const QString &icon)
{
    auto *button = new Button(parent);
    button->setFixedSize(30, 30);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

WidgetLangEdition::WidgetLangEdition(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    mSwitch = new CheckBox(tr("Enabled multilang"), this);
    layout->addWidget(mSwitch);
    connect(mSwitch, &QCheckBox::toggled, this, &WidgetLangEdition::onToggledMultilang);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    layout->addLayout(row);

    // The table is created before the buttons, because buildButtons() connects the up and down
    // ones to it.
    mTable = new LanguageTableWidget(this, nullptr);
    connect(mTable, &LanguageTableWidget::modified, this, &WidgetLangEdition::modified);
    connect(mTable, &QTableWidget::itemDoubleClicked, this, &WidgetLangEdition::onItemDoubleClicked);
    connect(mTable, &QTableWidget::itemSelectionChanged, this, &WidgetLangEdition::updateToolbarButtons);
    mButtons = buildButtons();
    row->addWidget(mButtons);
    row->addWidget(mTable);
    connect(this, &WidgetLangEdition::modified, this, &WidgetLangEdition::updateToolbarButtons);
}

LanguageTableWidget *WidgetLangEdition::table() const
{
    return mTable;
}

CheckBox *WidgetLangEdition::multiLangSwitch() const
{
    return mSwitch;
}

Button *WidgetLangEdition::removeButton() const
{
    return mRemove;
}

Button *WidgetLangEdition::upButton() const
{
    return mUp;
}

Button *WidgetLangEdition::downButton() const
{
    return mDown;
}

Button *WidgetLangEdition::editButton() const
{
    return mEdit;
}

QWidget *WidgetLangEdition::buildButtons()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    Button *add = iconButton(column, QStringLiteral(":/BasicControls/action_add.png"));
    connect(add, &Button::clicked, this, &WidgetLangEdition::addLang);
    mRemove = iconButton(column, QStringLiteral(":/BasicControls/action_remove.png"));
    connect(mRemove, &Button::clicked, this, &WidgetLangEdition::removeLang);
    mUp = iconButton(column, QStringLiteral(":/BasicControls/action_up.png"));
    connect(mUp, &Button::clicked, mTable, &LanguageTableWidget::upLang);
    mDown = iconButton(column, QStringLiteral(":/BasicControls/action_down.png"));
    connect(mDown, &Button::clicked, mTable, &LanguageTableWidget::downLang);
    mEdit = iconButton(column, QStringLiteral(":/BasicControls/action_edit.png"));
    connect(mEdit, &Button::clicked, this, &WidgetLangEdition::editCurrentLang);
    // The add button has no member, as its state is never changed afterwards.
    for (Button *button : {add, mRemove.data(), mUp.data(), mDown.data(), mEdit.data()})
        layout->addWidget(button);
    layout->addStretch();
    return column;
}

// mProject is set before the switch: setChecked() emits toggled when the state changes, and
// onToggledMultilang() then writes to the project, which must be the new one. The buttons are
// updated explicitly, since an unchanged switch emits nothing.
void WidgetLangEdition::setProject(Project *project)
{
    mProject = project;
    mTable->setProject(project);
    if (project)
        mSwitch->setChecked(project->localizationProperties()->isMultiLangEnabled());
    updateToolbarButtons();
}

void WidgetLangEdition::updateToolbarButtons()
{
    const int count = mProject ? mProject->localizationProperties()->definitions().size() : 0;
    const int row = mTable->currentRow();
    // The table can keep a current row with nothing selected, so both are tested.
    const bool current = row >= 0 && !mTable->selectedItems().isEmpty();
    // At least two languages must remain, so removal starts at three; removeLang() tests the same
    // limit. With three rows, row 0 cannot go up and row 2 cannot go down.
    mRemove->setEnabled(count > 2);
    mUp->setEnabled(current && row > 0);
    mDown->setEnabled(current && row < mTable->rowCount() - 1);
    mEdit->setEnabled(current);
    mTable->setMultiLangLook(mSwitch->isChecked());
}

void WidgetLangEdition::onToggledMultilang(bool checked)
{
    if (mProject)
        mProject->localizationProperties()->setMultiLangEnabled(checked);
    mTable->setMultiLangLook(checked);
    emit modified();
}

// Works in two stages: the chooser's callback adds the language and notes its code in added, then
// its settings are opened. An empty added means that nothing was chosen.
void WidgetLangEdition::addLang()
{
    if (!mProject)
        return;
    ProjectLocalizationProperties *languages = mProject->localizationProperties();
    QStringList codes;
    for (const ProjectLocalizationItem *item : languages->definitions())
        codes << item->code();
    LangChooserDialog chooser(this, codes);
    QString added;
    // A code equal to added was already handled by this chooser and is not added twice. mProject
    // is tested again because the dialog has run in between.
    chooser.execThen([this, &chooser, &added] {
        const QString code = chooser.selectedCode();
        if (!mProject || code.isEmpty() || code == added)
            return;
        // The web messages use the new language when LocalizedMessage knows it, whatever the case
        // of its code, and English otherwise: a known "fr" gives "fr", an unknown code gives "en".
        QString webMessages = QStringLiteral("en");
        for (const QString &known : LocalizedMessage::langs()) {
            if (known.compare(code, Qt::CaseInsensitive) == 0)
                webMessages = code;
        }
        mProject->localizationProperties()->addLang(code, webMessages);
        added = code;
        mTable->refresh();
        emit modified();
    });
    // Its settings are asked once the chooser has closed, never under it.
    if (added.isEmpty() || !mProject)
        return;
    mTable->setFocus();
    // The settings are opened only if the project really holds the new language. It is selected
    // first, because editCurrentLang() works on the table's selection.
    if (mProject->localizationProperties()->indexOf(added) < 0)
        return;
    mTable->selectLang(added);
    editCurrentLang();
}

void WidgetLangEdition::removeLang()
{
    if (!mProject || mProject->localizationProperties()->definitions().size() <= 2)
        return;
    if (!InputValidatorUtils::confirmDeleteElement(parentWidget(), QString(), QString()))
        return;
    // The selection is read after the confirmation. Without one, or when the project refuses the
    // removal, nothing is refreshed or reported as modified.
    const QString code = mTable->selectedLang();
    if (!mProject || code.isEmpty() || !mProject->localizationProperties()->removeLang(code))
        return;
    mTable->refresh();
    emit modified();
}

void WidgetLangEdition::onItemDoubleClicked(QTableWidgetItem *)
{
    editCurrentLang();
}

// Serves the edit button, a double click and the end of addLang(). When the selected code matches
// no language of the project, no dialog opens.
void WidgetLangEdition::editCurrentLang()
{
    if (!mProject)
        return;
    ProjectLocalizationItem *item = mProject->localizationProperties()->definition(mTable->selectedLang());
    if (!item)
        return;
    LangDialog dialog(this, item);
    dialog.execThen([this] {
        mTable->refresh();
        emit modified();
    });
}
