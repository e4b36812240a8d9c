/*
 * Shows a web font as a list row and opens its editor on a double click. The constructor asks the
 * font for a preview, which arrives through renderReady and is painted once setRenderPix() has
 * stored it. An edit reaches the font only through the manager's keepChange(), and a success asks
 * for a new preview. The font is held by a QPointer, which turns null when the font is deleted, so
 * it is tested before use.
 */
#include "RowWebFontDelegate.h"

#include "FontManagerWidget.h"
#include "RowDelegatePainting_p.h"
#include "RowStyleDelegate.h"
#include "src/Core/Entities/Exploration/EntityFinderItemInfo.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Core/WebFonts/WebFontManager.h"

#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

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
    // Connected before the request, so a preview delivered during the call is not missed.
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
    WebFontManager *fonts = WebFontManager::instance();
    if (!mFont || !fonts)
        return false;
    WebFontEditorWidget editor(this, mFont, false);
    // Stays false when the callback does not run, finds no change or cannot have the change kept.
    bool taken = false;
    editor.execThen([this, fonts, &editor, &taken] {
        // Nothing changed: the fonts, and every page that uses them, stay as they are.
        if (!mFont || editor.editedFont()->equals(mFont))
            return;
        QString error;
        QStringList notWritten;
        QHash<QString, QString> reasons;
        if (!fonts->keepChange([this, &editor] { mFont->copyFrom(editor.editedFont()); }, &error, &notWritten,
                               &reasons)) {
            FontManagerWidget::warnNotSaved(this, error);
            update();
            return;
        }
        taken = true;
        mFont->renderPreview(RowStyleDelegate::previewSize());
        update();
        // The font can be kept although some pages were not written, so this warning belongs to
        // the successful case.
        if (!notWritten.isEmpty())
            warnNotRenamed(notWritten, reasons);
    });
    return taken;
}

void RowWebFontDelegate::warnNotRenamed(const QStringList &pageKeys, const QHash<QString, QString> &reasons)
{
    QStringList places;
    for (const QString &key : pageKeys) {
        const QString name = EntityFinderItemInfo(EntityFinderItemInfo::PageContent, key).locationText();
        // A key p7 found at Home gives "- Home (p7)"; without a location of its own the key stands
        // alone. The two-argument arg() fills both places in one pass, so a %2 inside a name stays
        // as it is.
        places << (name.isEmpty() || name == key ? QStringLiteral("- ") + key
                                                 : QStringLiteral("- %1 (%2)").arg(name, key));
        if (!reasons.value(key).isEmpty())
            places << QStringLiteral("  ") + reasons.value(key);
    }
    MessageBoxZarn::warning(this, QString(),
                            tr("These pages could not be read or written, and may still use the former name of the font:")
                                + QLatin1Char('\n') + places.join(QLatin1Char('\n')),
                            QMessageBox::Ok);
}

void RowWebFontDelegate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintManagerRow(painter, rect(), mSelected, mFont ? mFont->name() : QString(), QColor(), mPreview);
}

void RowWebFontDelegate::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted without calling the base class, so the double click does not travel on to the
    // parent widget.
    event->accept();
    editFont();
}
