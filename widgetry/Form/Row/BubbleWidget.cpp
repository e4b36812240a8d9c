/*
 * Paints a frameless, translucent tool window as a bubble around a word-wrapped label. The static
 * SHOWED and mCurrentShow are shared by all bubbles: showEvent() claims them, and hideEvent() or
 * the destructor frees them, in each case only for the bubble that holds them.
 */
#include "BubbleWidget.h"

#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

bool BubbleWidget::SHOWED = false;
QPointer<BubbleWidget> BubbleWidget::mCurrentShow;

// The window refuses the focus, so showing it does not take the keyboard from the control it
// belongs to.
BubbleWidget::BubbleWidget(QWidget *parent, const QString &text, const QColor &textColor,
                           const QColor &backgroundColor, int margin)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , mTextColor(textColor)
    , mBackgroundColor(backgroundColor)
    , mMargin(margin)
    , mLabel(new QLabel(text, this))
{
    hide();
    setStyleSheet(QStringLiteral("background:transparent"));
    setAttribute(Qt::WA_TranslucentBackground);

    mLabel->setWordWrap(true);
    QPalette palette = mLabel->palette();
    palette.setColor(QPalette::WindowText, textColor);
    mLabel->setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    // The bottom gets one margin of padding and one for the arrow: with 15 it is 30, of which the
    // lower 15 lie outside the box.
    layout->setContentsMargins(margin, margin, margin, 2 * margin);
    layout->addWidget(mLabel);
    setMaximumWidth(150);
}

BubbleWidget::~BubbleWidget()
{
    // Hiding done by the base destructor no longer reaches this class's hideEvent(), so the shared
    // state is freed here.
    if (mCurrentShow == this) {
        SHOWED = false;
        mCurrentShow = nullptr;
    }
}

QString BubbleWidget::text() const
{
    return mLabel->text();
}

void BubbleWidget::setText(const QString &text)
{
    mLabel->setText(text);
}

void BubbleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0, 0, 0, -mMargin);
    painter.fillPath(DrawUtils::makePathRoundedShape(body, 10, 10, 10, 10), mBackgroundColor);
    const QRectF arrow(body.center().x() - mMargin, body.bottom(), 2 * mMargin, mMargin);
    paintDownArrow(&painter, arrow);
}

void BubbleWidget::paintDownArrow(QPainter *painter, const QRectF &arrowRect)
{
    QPainterPath triangle;
    triangle.moveTo(arrowRect.topLeft());
    triangle.lineTo(arrowRect.center().x(), arrowRect.bottom());
    triangle.lineTo(arrowRect.topRight());
    triangle.closeSubpath();
    painter->fillPath(triangle, mBackgroundColor);
}

void BubbleWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (SHOWED && mCurrentShow && mCurrentShow != this) {
        // Hiding waits for the event loop because the widget is still in the middle of being
        // shown. This bubble has not claimed the shared state, so its hideEvent() leaves the other
        // bubble's claim alone.
        QTimer::singleShot(0, this, &QWidget::hide);
        return;
    }
    mCurrentShow = this;
    SHOWED = true;
}

void BubbleWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (mCurrentShow == this) {
        SHOWED = false;
        mCurrentShow = nullptr;
    }
}

void BubbleWidget::mousePressEvent(QMouseEvent *)
{
    hide();
}
