#include "FontManagerWidget.h"

#include "ManagerListForm_p.h"
#include "RowStyleDelegate.h"
#include "RowWebFontDelegate.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QPainter>
#include <QShortcut>

FontManagerWidget::FontManagerWidget(QWidget *parent)
    : QWidget(parent)
    , mForm(new ManagerListForm)
    , mManager(Project::instance() ? WebFontManager::instance() : nullptr)
{
    mForm->setupUi(this);
    connect(mForm->listWidget, &QListWidget::currentItemChanged, this, &FontManagerWidget::onCurrentItemChanged);
    connect(mForm->pbDelete, &QToolButton::clicked, this, &FontManagerWidget::onDelete);
    connect(mForm->pbAdd, &QToolButton::clicked, this, &FontManagerWidget::onAdd);
    connect(mForm->pbModify, &QToolButton::clicked, this, &FontManagerWidget::onModify);
    fill();
    mForm->listWidget->viewport()->installEventFilter(this);
    auto *shortcut = new QShortcut(QKeySequence::Delete, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &FontManagerWidget::onDelete);
}

FontManagerWidget::~FontManagerWidget()
{
    delete mForm;
}

QString FontManagerWidget::emptyMessage()
{
    return tr("No webfont currently availables");
}

QWidget *FontManagerWidget::deleteButton() const
{
    return mForm->pbDelete;
}

QWidget *FontManagerWidget::modifyButton() const
{
    return mForm->pbModify;
}

QListWidget *FontManagerWidget::listWidget() const
{
    return mForm->listWidget;
}

void FontManagerWidget::setEmpty(bool empty)
{
    mEmpty = empty;
    mForm->pbDelete->setEnabled(!empty);
    mForm->pbModify->setEnabled(!empty);
    mForm->listWidget->viewport()->update();
}

RowWebFontDelegate *FontManagerWidget::addRow(WebFont *font)
{
    auto *item = new QListWidgetItem(mForm->listWidget);
    item->setSizeHint(QSize(0, mRowHeight));
    auto *row = new RowWebFontDelegate(mForm->listWidget, font, &mRowHeight);
    mForm->listWidget->setItemWidget(item, row);
    setEmpty(false);
    return row;
}

void FontManagerWidget::fill()
{
    if (mManager) {
        for (WebFont *font : mManager->fonts())
            addRow(font);
    }
    if (mForm->listWidget->count() > 0)
        mForm->listWidget->setCurrentRow(0);
    if (parentWidget())
        parentWidget()->setMinimumHeight(parentWidget()->minimumSizeHint().height());
}

RowWebFontDelegate *FontManagerWidget::currentRow() const
{
    QListWidgetItem *item = mForm->listWidget->currentItem();
    return item ? qobject_cast<RowWebFontDelegate *>(mForm->listWidget->itemWidget(item)) : nullptr;
}

void FontManagerWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (auto *row = previous ? qobject_cast<RowWebFontDelegate *>(mForm->listWidget->itemWidget(previous)) : nullptr)
        row->setSelected(false);
    if (auto *row = current ? qobject_cast<RowWebFontDelegate *>(mForm->listWidget->itemWidget(current)) : nullptr)
        row->setSelected(true);
}

void FontManagerWidget::onAdd()
{
    if (!mManager)
        return;
    auto *font = new WebFont;
    WebFontEditorWidget editor(this, font, true);
    if (editor.exec() != QDialog::Accepted) {
        delete font;
        return;
    }
    font->copyFrom(editor.editedFont());
    mManager->addFont(font);
    mManager->save();
    addRow(font);
    mForm->listWidget->setCurrentRow(mForm->listWidget->count() - 1);
}

void FontManagerWidget::onModify()
{
    if (RowWebFontDelegate *row = currentRow())
        row->editFont();
}

void FontManagerWidget::onDelete()
{
    // The Delete key reaches here also when there is nothing to delete.
    RowWebFontDelegate *row = currentRow();
    WebFont *font = row ? row->font() : nullptr;
    if (mEmpty || !font || !mManager)
        return;
    const QString name = font->name();
    const auto answer = MessageBoxZarn::question(this, tr("Delete web font"),
                                                 tr("Do you really want to delete this font '%1' ?").arg(name),
                                                 QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    delete mForm->listWidget->takeItem(mForm->listWidget->currentRow());
    mManager->removeFont(font);
    mManager->save();
    font->deleteLater();
    if (TextStyleManager *styles = TextStyleManager::instance())
        styles->fontDeleted(name);
    if (mForm->listWidget->count() == 0)
        setEmpty(true);
}

bool FontManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !mEmpty || watched != mForm->listWidget->viewport())
        return QWidget::eventFilter(watched, event);
    QWidget *viewport = mForm->listWidget->viewport();
    QPainter painter(viewport);
    DrawUtils::drawInformativeMessage(&painter, viewport, emptyMessage(), viewport->rect());
    return true;
}
