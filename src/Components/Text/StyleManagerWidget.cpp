/*
 * Lists the project's text styles and lets the user add, change and delete them. The shared form
 * owns the layout and sends its buttons, selection and Delete key to the slots here. While there
 * is a manager, changes go through its keepChange(), and rows are added or removed only after that
 * has succeeded. mEmpty goes along with the form's buttons and decides whether the empty message
 * is painted.
 */
#include "StyleManagerWidget.h"

#include "ManagerListForm_p.h"
#include "RowStyleDelegate.h"
#include "src/Core/Entities/EntityTextStyle.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/StyleEditorWidget.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QPushButton>

StyleManagerWidget::StyleManagerWidget(QWidget *parent)
    : QWidget(parent)
    , mForm(new ManagerListForm)
    , mManager(Project::instance() ? TextStyleManager::instance() : nullptr)
{
    // The controls must exist before connectTo() wires them, and the wiring must stand before
    // fill() makes the first row current, or that row would not be marked as selected.
    mForm->setupUi(this);
    mForm->connectTo(this);
    fill();
    if (mManager)
        connect(mManager.data(), &TextStyleManager::fontRefreshed, this, &StyleManagerWidget::reloadItems);
}

StyleManagerWidget::~StyleManagerWidget()
{
    // The form is a plain struct outside Qt's parent tree, so it is freed here. Its controls are
    // children of this widget and go with it.
    delete mForm;
}

QString StyleManagerWidget::emptyMessage()
{
    return tr("No Styles currently availables");
}

QWidget *StyleManagerWidget::addButton() const
{
    return mForm->pbAdd;
}

QWidget *StyleManagerWidget::deleteButton() const
{
    return mForm->pbDelete;
}

QWidget *StyleManagerWidget::modifyButton() const
{
    return mForm->pbModify;
}

QListWidget *StyleManagerWidget::listWidget() const
{
    return mForm->listWidget;
}

void StyleManagerWidget::setEmpty(bool empty)
{
    mEmpty = empty;
    mForm->setEmpty(empty);
}

RowStyleDelegate *StyleManagerWidget::addRow(TextStyle *style)
{
    auto *row = new RowStyleDelegate(mForm->listWidget, style, &mRowHeight);
    // The item gets the same height that the row sets as its minimum. With a row height of 80 and
    // a preview 70 px high, that is max(80, 30 + 70) = 100.
    mForm->addRow(row, RowStyleDelegate::heightFor(style, mRowHeight));
    connect(row, &RowStyleDelegate::doubleClicked, this, &StyleManagerWidget::onModify);
    setEmpty(false);
    return row;
}

void StyleManagerWidget::fill()
{
    if (mManager) {
        for (TextStyle *style : mManager->styles())
            addRow(style);
    }
    mForm->finishFilling(this);
}

void StyleManagerWidget::reloadItems()
{
    mForm->listWidget->clear();
    // Set before filling, so it stands when the manager has no styles; the first addRow() lifts it
    // again.
    setEmpty(true);
    fill();
}

RowStyleDelegate *StyleManagerWidget::currentRow() const
{
    return mForm->rowOf<RowStyleDelegate>(mForm->listWidget->currentItem());
}

void StyleManagerWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    mForm->moveSelection<RowStyleDelegate>(current, previous);
}

// Returns true once an edit has been taken, and on false a new style still belongs to the caller.
// The row may be null: a style being added has none yet, and its row asks for the preview when it
// is built.
bool StyleManagerWidget::editStyle(bool isNew, QWidget *parent, TextStyle *style, RowStyleDelegate *row)
{
    StyleEditorWidget editor(parent, style);
    editor.setWindowTitle(isNew ? tr("Add Style") : tr("Style edition"));
    // A new style is added once; taken again, it is changed as any other.
    bool taken = false;
    editor.execThen([&] {
        const bool adding = isNew && !taken;
        // Nothing changed: the styles, and every page that uses them, stay as they are.
        if (!adding && editor.editedStyle()->equals(style))
            return;
        TextStyleManager *manager = TextStyleManager::instance();
        // With no manager there is nowhere to save, so the style is changed in memory and counts
        // as taken.
        if (!manager) {
            style->copyFrom(editor.editedStyle());
            taken = true;
            return;
        }
        QString error;
        const bool kept = manager->keepChange(
            [&] {
                // Copied before it is added, so the manager receives the style with its edited
                // name and values.
                style->copyFrom(editor.editedStyle());
                if (adding)
                    manager->addStyle(style);
            },
            &error);
        // A failure leaves taken as it was, so an earlier successful pass still counts.
        if (!kept) {
            warnNotSaved(parent, error);
            return;
        }
        taken = true;
        // The preview size is worked out from the changed style, so a larger font gets a taller
        // picture.
        if (row)
            style->renderStyle(RowStyleDelegate::previewSize(style));
    });
    return taken;
}

void StyleManagerWidget::warnNotSaved(QWidget *parent, const QString &error)
{
    MessageBoxZarn::warning(parent, QString(), tr("The text styles could not be saved.") + QLatin1Char('\n') + error);
}

void StyleManagerWidget::onAdd()
{
    // Created on the heap because a style that is taken outlives this method.
    auto *style = new TextStyle;
    if (!editStyle(true, this, style)) {
        delete style;
        return;
    }
    addRow(style);
    // addRow() appends, so the new style has the last index: 2 in a list of 3.
    mForm->listWidget->setCurrentRow(mForm->listWidget->count() - 1);
}

void StyleManagerWidget::onModify()
{
    RowStyleDelegate *row = currentRow();
    // style() is null once the style has been deleted, even while its row is still listed.
    if (!row || !row->style())
        return;
    editStyle(false, this, row->style(), row);
    // A new size may need a taller row for the sample.
    const int height = RowStyleDelegate::heightFor(row->style(), mRowHeight);
    // The row and its list item each hold a height, so both are set. After a cancelled edit they
    // get the same value again.
    row->setMinimumHeight(height);
    mForm->listWidget->currentItem()->setSizeHint(QSize(0, height));
    row->update();
}

void StyleManagerWidget::onDelete()
{
    // The Delete key reaches here also when there is nothing to delete.
    RowStyleDelegate *row = currentRow();
    TextStyle *style = row ? row->style() : nullptr;
    if (mEmpty || !style || !mManager)
        return;
    // This reference, carrying the style's id, serves twice: here to learn whether the style is
    // used, and below when the user asks for the usages.
    EntityTextStyle reference;
    reference.setKey(style->styleId());
    const bool used = DialogEntityFinder::checkEntityUsage(this, &reference, false, false);

    QString text = tr("Do you really want to delete this style %1?").arg(style->name());
    if (used)
        text = tr("This style is currently used in this project.") + QLatin1Char('\n') + text;
    MessageBoxZarn box(QMessageBox::Question, tr("Delete style"), text, QMessageBox::Yes | QMessageBox::No, this);
    QPushButton *usages = used ? box.addButton(tr("See usages"), QMessageBox::ActionRole) : nullptr;
    const QMessageBox::StandardButton answer = box.ask();
    // Handled before the answer is looked at, because choosing the usages must delete nothing. The
    // signal goes out first, so a listener can react before the second call.
    if (usages && box.clickedButton() == usages) {
        emit requestClosingForShowhingUsage();
        DialogEntityFinder::checkEntityUsage(this, &reference, true, false);
        return;
    }
    if (answer != QMessageBox::Yes)
        return;
    QString error;
    // If the removal is not kept, the row stays in the list and the style is not deleted.
    if (!mManager->keepChange([this, style] { mManager->removeStyle(style); }, &error)) {
        warnNotSaved(this, error);
        return;
    }
    // takeItem() gives up ownership of the item, hence the delete. The style itself lives until
    // control is back in the event loop.
    delete mForm->listWidget->takeItem(mForm->listWidget->currentRow());
    style->deleteLater();
    if (mForm->listWidget->count() == 0)
        setEmpty(true);
}

bool StyleManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // True stops the viewport's own handling of the paint event, once the message has been drawn.
    // Other events take the usual way.
    return mForm->paintEmptyMessage(watched, event, mEmpty, emptyMessage()) || QWidget::eventFilter(watched, event);
}
