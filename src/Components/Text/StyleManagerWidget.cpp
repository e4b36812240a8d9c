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
#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

StyleManagerWidget::StyleManagerWidget(QWidget *parent)
    : QWidget(parent)
    , mForm(new ManagerListForm)
    , mManager(Project::instance() ? TextStyleManager::instance() : nullptr)
{
    mForm->setupUi(this);
    connect(mForm->listWidget, &QListWidget::currentItemChanged, this, &StyleManagerWidget::onCurrentItemChanged);
    connect(mForm->pbDelete, &QToolButton::clicked, this, &StyleManagerWidget::onDelete);
    connect(mForm->pbAdd, &QToolButton::clicked, this, &StyleManagerWidget::onAdd);
    connect(mForm->pbModify, &QToolButton::clicked, this, &StyleManagerWidget::onModify);
    fill();
    mForm->listWidget->viewport()->installEventFilter(this);
    auto *shortcut = new QShortcut(QKeySequence::Delete, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &StyleManagerWidget::onDelete);
    if (mManager)
        connect(mManager.data(), &TextStyleManager::fontRefreshed, this, &StyleManagerWidget::reloadItems);
}

StyleManagerWidget::~StyleManagerWidget()
{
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
    mForm->pbDelete->setEnabled(!empty);
    mForm->pbModify->setEnabled(!empty);
    mForm->listWidget->viewport()->update();
}

RowStyleDelegate *StyleManagerWidget::addRow(TextStyle *style)
{
    auto *item = new QListWidgetItem(mForm->listWidget);
    item->setSizeHint(QSize(0, mRowHeight));
    auto *row = new RowStyleDelegate(mForm->listWidget, style, &mRowHeight);
    mForm->listWidget->setItemWidget(item, row);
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
    if (mForm->listWidget->count() > 0)
        mForm->listWidget->setCurrentRow(0);
    if (parentWidget())
        parentWidget()->setMinimumHeight(parentWidget()->minimumSizeHint().height());
}

void StyleManagerWidget::reloadItems()
{
    mForm->listWidget->clear();
    setEmpty(true);
    fill();
}

RowStyleDelegate *StyleManagerWidget::currentRow() const
{
    QListWidgetItem *item = mForm->listWidget->currentItem();
    return item ? qobject_cast<RowStyleDelegate *>(mForm->listWidget->itemWidget(item)) : nullptr;
}

void StyleManagerWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (auto *row = previous ? qobject_cast<RowStyleDelegate *>(mForm->listWidget->itemWidget(previous)) : nullptr)
        row->setSelected(false);
    if (auto *row = current ? qobject_cast<RowStyleDelegate *>(mForm->listWidget->itemWidget(current)) : nullptr)
        row->setSelected(true);
}

bool StyleManagerWidget::editStyle(bool isNew, QWidget *parent, TextStyle *style, RowStyleDelegate *row)
{
    StyleEditorWidget editor(parent, style);
    editor.setWindowTitle(isNew ? tr("Add Style") : tr("Style edition"));
    if (editor.exec() != QDialog::Accepted)
        return false;
    style->copyFrom(editor.editedStyle());
    if (row)
        style->renderStyle(RowStyleDelegate::previewSize());
    TextStyleManager *manager = TextStyleManager::instance();
    if (!manager)
        return true;
    if (isNew)
        manager->addStyle(style);
    manager->save();
    return true;
}

void StyleManagerWidget::onAdd()
{
    auto *style = new TextStyle;
    if (!editStyle(true, this, style)) {
        delete style;
        return;
    }
    addRow(style);
    mForm->listWidget->setCurrentRow(mForm->listWidget->count() - 1);
}

void StyleManagerWidget::onModify()
{
    RowStyleDelegate *row = currentRow();
    if (!row || !row->style())
        return;
    editStyle(false, this, row->style(), row);
    row->update();
}

void StyleManagerWidget::onDelete()
{
    // The Delete key reaches here also when there is nothing to delete.
    RowStyleDelegate *row = currentRow();
    TextStyle *style = row ? row->style() : nullptr;
    if (mEmpty || !style || !mManager)
        return;
    EntityTextStyle reference;
    reference.setKey(style->styleId());
    const bool used = DialogEntityFinder::checkEntityUsage(this, &reference, false, false);

    QString text = tr("Do you really want to delete this style %1?").arg(style->name());
    if (used)
        text = tr("This style is currently used in this project.") + QLatin1Char('\n') + text;
    MessageBoxZarn box(QMessageBox::Question, tr("Delete style"), text, QMessageBox::Yes | QMessageBox::No, this);
    QPushButton *usages = used ? box.addButton(tr("See usages"), QMessageBox::ActionRole) : nullptr;
    box.exec();
    if (usages && box.clickedButton() == usages) {
        emit requestClosingForShowhingUsage();
        DialogEntityFinder::checkEntityUsage(this, &reference, true, false);
        return;
    }
    if (box.clickedButton() != box.button(QMessageBox::Yes))
        return;
    delete mForm->listWidget->takeItem(mForm->listWidget->currentRow());
    mManager->removeStyle(style);
    mManager->save();
    style->deleteLater();
    if (mForm->listWidget->count() == 0)
        setEmpty(true);
}

bool StyleManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !mEmpty || watched != mForm->listWidget->viewport())
        return QWidget::eventFilter(watched, event);
    QWidget *viewport = mForm->listWidget->viewport();
    QPainter painter(viewport);
    DrawUtils::drawInformativeMessage(&painter, viewport, emptyMessage(), viewport->rect());
    return true;
}
