#include "RowWebFontDelegate.h"

#include "FontManagerWidget.h"
#include "RowDelegatePainting_p.h"
#include "RowStyleDelegate.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Core/WebFonts/WebFontManager.h"

#include <QListWidget>
#include <QMouseEvent>

RowWebFontDelegate::RowWebFontDelegate(QWidget *parent, WebFont *font, const int *rowHeight)
    : QWidget(parent)
    , mFont(font)
    , mList(qobject_cast<QListWidget *>(parent))
{
    setMinimumHeight(rowHeight ? *rowHeight : 80);
    if (!font)
        return;
    connect(font, &WebFont::renderReady, this, &RowWebFontDelegate::setRenderPix);
    font->renderPreview(RowStyleDelegate::previewSize());
}

void RowWebFontDelegate::setSelected(bool selected)
{
    mSelected = selected;
    update();
}

void RowWebFontDelegate::setRenderPix(QPixmap preview)
{
    mPreview = preview;
    update();
}

bool RowWebFontDelegate::editFont()
{
    if (!mFont)
        return false;
    WebFontEditorWidget editor(this, mFont, false);
    if (editor.exec() != QDialog::Accepted)
        return false;
    const QString oldName = mFont->name();
    mFont->copyFrom(editor.editedFont());
    mFont->renderPreview(RowStyleDelegate::previewSize());
    FontManagerWidget::saveFonts(this, WebFontManager::instance());
    if (TextStyleManager *styles = TextStyleManager::instance())
        styles->fontRenamed(oldName, mFont->name());
    update();
    return true;
}

void RowWebFontDelegate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintManagerRow(painter, rect(), mSelected, mFont ? mFont->name() : QString(), QColor(), mPreview);
}

void RowWebFontDelegate::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    editFont();
}
