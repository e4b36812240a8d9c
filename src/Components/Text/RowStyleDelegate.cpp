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
    setMinimumHeight(rowHeight ? *rowHeight : 80);
    if (!style)
        return;
    connect(style, &TextStyle::renderReady, this, &RowStyleDelegate::setRenderPix);
    style->renderStyle(previewSize());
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
