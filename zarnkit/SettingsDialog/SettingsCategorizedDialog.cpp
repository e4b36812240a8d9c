/*
 * Hosts a SettingsCategorizedWidget with an OK and Cancel box and registers sheets in it.
 * insertSheet() styles the sheet's labels, records the sheet and passes it to the widget.
 * Shortcuts lead to sheets through mShortcuts.
 */
#include "SettingsCategorizedDialog.h"

#include "BaseSettingsSheet.h"
#include "SettingsCategorizedWidget.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsCategorizedDialog::SettingsCategorizedDialog(QWidget *parent)
    : Dialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    mWidget = new SettingsCategorizedWidget(this);
    layout->addWidget(mWidget);
    setMinimumSize(300, 300);
    addDialogBox_OkCancel(layout);
    enableAutoSaveGeometry(QString());
}

SettingsCategorizedDialog::~SettingsCategorizedDialog() = default;

int SettingsCategorizedDialog::exec()
{
    // Done here because subclasses register their sheets only after this class's constructor has
    // run.
    mWidget->prepareBeforeDisplaySettings();
    return Dialog::exec();
}

QSize SettingsCategorizedDialog::firstSize() const
{
    return QSize(800, 600);
}

void SettingsCategorizedDialog::addSheet(BaseSettingsSheet *sheet, const QString &shortcut)
{
    // 5000 stands for the end: the menu appends when the row is not below its count.
    insertSheet(sheet, 5000, shortcut);
}

void SettingsCategorizedDialog::insertSheet(BaseSettingsSheet *sheet, int row, const QString &shortcut)
{
    if (!sheet)
        return;
    // Runs once, so the labels must exist when the sheet is registered. The prefix test accepts
    // names such as label_title_2.
    const QList<QLabel *> labels = sheet->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const QString name = label->objectName();
        if (name.startsWith(QLatin1String("label_title")))
            sheet->stylizeTitle(label);
        else if (name.startsWith(QLatin1String("label_description")))
            sheet->stylizeDescription(label);
    }
    mSheets.append(sheet);
    mWidget->insertSheet(sheet, row);
    // A shortcut given twice leads to the sheet registered last.
    if (!shortcut.isEmpty())
        mShortcuts.insert(shortcut, sheet);
}

void SettingsCategorizedDialog::setCurrentSheet(BaseSettingsSheet *sheet)
{
    if (sheet)
        mWidget->setCurrentSheet(sheet);
}

void SettingsCategorizedDialog::setCurrentSheetShortcut(const QString &shortcut)
{
    if (shortcut.isEmpty())
        return;
    setCurrentSheet(mShortcuts.value(shortcut));
}
