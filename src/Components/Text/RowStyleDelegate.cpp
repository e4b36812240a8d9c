#include "RowStyleDelegate.h"

#include "RowDelegatePainting_p.h"
#include "src/Core/Styles/TextStyle.h"

#include <QListWidget>
#include <QMouseEvent>

RowStyleDelegate::RowStyleDelegate(QWidget *parent, TextStyle *style, const int *rowHeight)
    : QWidget(parent)
    , mStyle(style)
    , mList(qobject_cast<QListWidget *>(parent))
{
    setMinimumHeight(heightFor(style, rowHeight ? *rowHeight : 80));
    if (!style)
        return;
    connect(style, &TextStyle::renderReady, this, &RowStyleDelegate::setRenderPix);
    style->renderStyle(previewSize(style));
}

QSize RowStyleDelegate::previewSize(const TextStyle *style)
{
    if (!style)
        return previewSize();
    // A line height below the usual one still lets the glyphs take that much room.
    const int percent = qMax(style->lineHeight(), int(TextStyle::defaultLineHeight));
    const int line = (style->fontSize().toInt() * percent + 99) / 100;
    return QSize(previewSize().width(), qMax(previewSize().height(), line + 4));
}

// The sample's picture sits on the row's bottom and reaches 10 px into the name's 40 px band,
// as in a row of the usual height.
int RowStyleDelegate::heightFor(const TextStyle *style, int rowHeight)
{
    return qMax(rowHeight, 30 + previewSize(style).height());
}

void RowStyleDelegate::setSelected(bool selected)
{
    mSelected = selected;
    update();
}

void RowStyleDelegate::setRenderPix(QPixmap preview)
{
    mPreview = preview;
    update();
}

QString RowStyleDelegate::headerText() const
{
    if (!mStyle)
        return QString();
    return mStyle->name() + QStringLiteral(" (") + mStyle->font() + QStringLiteral(", ") + mStyle->fontSize()
           + QStringLiteral("px") + QLatin1Char(')');
}

void RowStyleDelegate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintManagerRow(painter, rect(), mSelected, headerText(), mStyle ? mStyle->color() : QColor(), mPreview);
}

void RowStyleDelegate::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
