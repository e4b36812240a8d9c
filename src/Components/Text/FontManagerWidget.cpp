/*
 * Shows the project's web fonts as rows of a list and carries out adding and deleting, while
 * modifying is passed on to the current row. Additions and deletions go through the manager's
 * keepChange(), and the list is changed after it reports success, so a failed save leaves the rows
 * as they were. The flag mEmpty is shared: adding a row clears it, deleting the last one sets it,
 * and both the delete action and the painting of the empty message read it.
 */
#include "FontManagerWidget.h"

#include "ManagerListForm_p.h"
#include "RowStyleDelegate.h"
#include "RowWebFontDelegate.h"
#include "src/Core/Project/Project.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

FontManagerWidget::FontManagerWidget(QWidget *parent)
    : QWidget(parent)
    , mForm(new ManagerListForm)
    , mManager(Project::instance() ? WebFontManager::instance() : nullptr)
{
    mForm->setupUi(this);
    mForm->connectTo(this);
    fill();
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
    mForm->setEmpty(empty);
}

RowWebFontDelegate *FontManagerWidget::addRow(WebFont *font)
{
    // The row gets the address of mRowHeight, which the rows of this list share. The height is
    // read after the row is built, so a value written there during construction already counts.
    auto *row = new RowWebFontDelegate(mForm->listWidget, font, &mRowHeight);
    mForm->addRow(row, mRowHeight);
    setEmpty(false);
    return row;
}

void FontManagerWidget::fill()
{
    // Without an open project there is no manager; the list stays bare and mEmpty keeps its
    // initial true.
    if (mManager) {
        for (WebFont *font : mManager->fonts())
            addRow(font);
    }
    mForm->finishFilling(this);
}

RowWebFontDelegate *FontManagerWidget::currentRow() const
{
    return mForm->rowOf<RowWebFontDelegate>(mForm->listWidget->currentItem());
}

void FontManagerWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    mForm->moveSelection<RowWebFontDelegate>(current, previous);
}

void FontManagerWidget::onAdd()
{
    if (!mManager)
        return;
    auto *font = new WebFont;
    WebFontEditorWidget editor(this, font, true);
    // The font is added once; taken again, only what changed since is written.
    bool added = false;
    // The step may run more than once while the editor is open. The flag added is set after a
    // successful save, so a retry after a failed first save still calls addFont().
    editor.execThen([this, font, &editor, &added] {
        if (added && editor.editedFont()->equals(font))
            return;
        QString error;
        const bool adding = !added;
        const bool kept = mManager->keepChange(
            [this, font, &editor, adding] {
                font->copyFrom(editor.editedFont());
                if (adding)
                    mManager->addFont(font);
            },
            &error);
        if (!kept) {
            warnNotSaved(this, error);
            return;
        }
        added = true;
    });
    // Nothing was saved, so the font still belongs to this method and is freed here.
    if (!added) {
        delete font;
        return;
    }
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
    const auto answer = MessageBoxZarn::question(this, tr("Delete web font"),
                                                 tr("Do you really want to delete this font '%1' ?").arg(font->name()),
                                                 QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QString error;
    if (!mManager->keepChange([this, font] { mManager->removeFont(font); }, &error)) {
        warnNotSaved(this, error);
        return;
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here. The font follows
    // through the event loop, once its row has left the list.
    delete mForm->listWidget->takeItem(mForm->listWidget->currentRow());
    font->deleteLater();
    if (mForm->listWidget->count() == 0)
        setEmpty(true);
}

void FontManagerWidget::warnNotSaved(QWidget *parent, const QString &error)
{
    MessageBoxZarn::warning(parent, QString(), tr("The web fonts could not be saved.") + QLatin1Char('\n') + error);
}

bool FontManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    return mForm->paintEmptyMessage(watched, event, mEmpty, emptyMessage()) || QWidget::eventFilter(watched, event);
}
