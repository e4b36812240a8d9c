/*
 * Paints a clickable tile and tracks its hover and press states. The setters store the style, text
 * and icon path; the label is rebuilt at once, while the icon and the colours of each state wait
 * for prepare(), run at the first paint or colour query after a change. Mouse handlers only switch
 * the state, shift the tile and ask for a repaint, which picks the colours by that state.
 */
#include "FlatButton.h"

#include "src/common/Theme/GuiTheme.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

FlatButton::FlatButton(QWidget *parent)
    : QWidget(parent)
    , mLabel(new QLabel(this))
{
    mLabel->setWordWrap(true);
    // The mouse passes through the label to the tile, so hover and press also work over the text.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, moves would arrive only with a button held and hover would never show.
    setMouseTracking(true);
}

void FlatButton::setStyle(const FlatButtonStyle &style)
{
    mStyle = style;
    mStyle.scale = 1.0;
    resize(mStyle.size * mStyle.scale);
    // The inset shrinks the text area on all four sides: a 100 by 40 area with an inset of 4
    // leaves 92 by 32.
    mLabel->setGeometry(mStyle.textRect.adjusted(mStyle.textInset, mStyle.textInset, -mStyle.textInset,
                                                 -mStyle.textInset));
    mPrepared = false;
    refreshLabel();
}

void FlatButton::setText(const QString &text)
{
    mText = text;
    refreshLabel();
}

void FlatButton::setIconPath(const QString &path)
{
    mIconPath = path;
    mPrepared = false;
    update();
}

QPoint FlatButton::scaled(const QPoint &point) const
{
    return QPoint(qRound(point.x() * mStyle.scale), qRound(point.y() * mStyle.scale));
}

void FlatButton::setPosition(const QPoint &position)
{
    // Kept unscaled as the resting place that a press shifts from and a release returns to. A tile
    // placed with move() alone would jump at the first click.
    mPosition = position;
    move(scaled(position));
}

void FlatButton::setScaledFixedSize(const QSize &size)
{
    setFixedSize(qRound(size.width() * mStyle.scale), qRound(size.height() * mStyle.scale));
}

QColor FlatButton::stateBackground() const
{
    // A widget laid over the tile may ask for the colour before the tile has painted, so the
    // colours are prepared here too.
    if (!mPrepared)
        const_cast<FlatButton *>(this)->prepare();
    return mBackgrounds[mState];
}

QString FlatButton::labelHtml() const
{
    // Only the first line break splits the text; later ones stay in the second part, where rich
    // text treats them as blanks.
    const int lineBreak = mText.indexOf(QLatin1Char('\n'));
    const QString title = lineBreak < 0 ? mText : mText.left(lineBreak);
    const QString second = lineBreak < 0 ? QString() : mText.mid(lineBreak + 1);
    const Qt::Alignment alignment(mStyle.alignment);

    QString html = QStringLiteral("<div style='margin:0px;");
    if (mStyle.bold)
        html += QStringLiteral("font-weight:700;");
    if (alignment & Qt::AlignBottom)
        html += QStringLiteral("vertical-align:bottom;");
    if (alignment & Qt::AlignTop)
        html += QStringLiteral("vertical-align:top;");
    if (alignment & Qt::AlignHCenter)
        html += QStringLiteral("text-align:center;");
    if (alignment & Qt::AlignLeft)
        html += QStringLiteral("text-align:left;");
    if (alignment & Qt::AlignRight)
        html += QStringLiteral("text-align:right;");
    const QFont font = GuiTheme::defaultFont();
    html += QStringLiteral("padding:0px;font-family:") + font.family() + QLatin1Char(';');
    if (font.weight() > 57)
        html += QStringLiteral("font-weight:bold;");
    html += QStringLiteral(";color:") + HTMLUtils::colorToCss(mStyle.textColor) + QStringLiteral(";'>");
    html += QStringLiteral("<span  style='font-size:") + QString::number(qRound(mStyle.fontPixelSize * mStyle.scale))
            + QStringLiteral("px;'>") + title + QStringLiteral("</span>");
    // The second line has its own size, 12 px times the scale, whatever the title's size.
    if (!second.isEmpty()) {
        html += QStringLiteral("<br><span  style='font-style:italic;font-weight:300;font-size:")
                + QString::number(qRound(12 * mStyle.scale)) + QStringLiteral("px;'>") + second
                + QStringLiteral("</span>");
    }
    html += QStringLiteral("</div>");
    return html;
}

void FlatButton::refreshLabel()
{
    mLabel->setAlignment(Qt::Alignment(mStyle.alignment));
    mLabel->setText(labelHtml());
}

void FlatButton::prepare()
{
    mHalfSizeIcon = true;
    // Loaded afresh from the path each time, so a new tint never lands on an already tinted icon.
    mIcon = QPixmap(mIconPath);
    if (mStyle.colorizeIcon && !mIcon.isNull())
        ImageUtils::colorize(mIcon, mStyle.textColor);
    mBackgrounds[Normal] = mStyle.background;
    mBackgrounds[Hover] = mStyle.background.darker(110);
    // Each shade darkens the one before: a grey of 198 becomes 180 under the pointer and 150 when
    // pressed.
    mBackgrounds[Pressed] = mBackgrounds[Hover].darker(120);
    mIconBackgrounds[Normal] = mStyle.iconBackground;
    mIconBackgrounds[Hover] = mStyle.iconBackground.darker(110);
    mIconBackgrounds[Pressed] = mIconBackgrounds[Hover].darker(120);
    mPrepared = true;
}

void FlatButton::paintEvent(QPaintEvent *)
{
    if (!mPrepared)
        prepare();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRect(QPoint(0, 0), mStyle.size), mBackgrounds[mState]);
    if (mIconBackgrounds[mState].isValid())
        painter.fillRect(mStyle.iconRect, mIconBackgrounds[mState]);
    if (mIcon.isNull())
        return;
    // Icons are drawn at half their pixel size, sharp on dense screens.
    const QSize iconSize = mHalfSizeIcon ? QSize(qRound(mIcon.width() / 2.0), qRound(mIcon.height() / 2.0))
                                         : mIcon.size();
    QRect target(QPoint(0, 0), iconSize);
    // The icon is centred on its area but not fitted to it, so a large one reaches past the edges.
    target.moveCenter(mStyle.iconRect.center());
    painter.drawPixmap(target, mIcon);
}

void FlatButton::mouseMoveEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    mHovered = true;
    // A held button keeps the pressed look while the pointer moves or leaves.
    mState = mPressed ? Pressed : Hover;
    update();
}

void FlatButton::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    mHovered = false;
    mState = mPressed ? Pressed : Normal;
    update();
}

void FlatButton::mousePressEvent(QMouseEvent *event)
{
    mPressed = true;
    mState = Pressed;
    update();
    // Computed from the resting place, not the current one, so repeated presses do not add up:
    // (10, 20) goes to (12, 22) at scale 1.
    if (mShiftWhilePressed)
        move(scaled(mPosition + QPoint(2, 2)));
    event->accept();
}

// Emits clicked() on every release, wherever the pointer is.
void FlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    mHovered = false;
    mPressed = false;
    // Hover returns with the next mouse move, even if the pointer is still over the tile.
    mState = Normal;
    update();
    if (mShiftWhilePressed)
        move(scaled(mPosition));
    event->accept();
    // Sent last, so slots find the tile back at rest and no member is touched after they run.
    emit clicked();
}
