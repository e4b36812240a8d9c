/*
 * Runs one tile of the widget board, from layout to click. The constructor places the tile,
 * connects the definition's action, computes the inner layout once and fills in the label and any
 * custom widget. Mouse moves start the hover state, and leaving or losing focus ends it; both
 * announce the new background so that a custom widget can follow it. A press shifts the tile, and
 * its release puts the tile back and emits clicked().
 */
#include "TuileItemWidget.h"

#include "TuileBoardWidget.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Utils/MetaObjectUtils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

TuileItemWidget::TuileItemWidget(TuileBoardWidget *board, const QRectF &rect,
                                 const GridButtonDef &definition)
    : QWidget(board)
    , mPosition(rect.topLeft().toPoint())
    , mSize(rect.size().toSize())
    , mDefinition(definition)
    , mTooltip(definition.tooltip)
    , mBoard(board)
{
    setGeometry(QRect(mPosition, mSize));
    setFocusPolicy(Qt::ClickFocus);
    // Hovering starts in mouseMoveEvent(), which without tracking would run only while a button is
    // held.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);

    // The slot is known only as text, hence the string-based connect; with no receiver or no slot
    // the tile simply has no action.
    if (mDefinition.receiver() && mDefinition.slot())
        QObject::connect(this, SIGNAL(clicked()), mDefinition.receiver(), mDefinition.slot());

    // Laid out from (0, 0) because the areas serve as geometry for child widgets. This is the only
    // computation of mProperties, so the label does not follow a later resize.
    mDefinition.compute(QRectF(QPointF(0, 0), QSizeF(mSize)), &mProperties);
    mLabelText = mDefinition.label;

    mLabel = new QLabel(this);
    mLabel->setWordWrap(true);
    QFont labelFont = mLabel->font();
    if (mBoard && !mBoard->defaultFont().isEmpty())
        labelFont.setFamily(mBoard->defaultFont());
    labelFont.setWeight(QFont::Normal);
    mLabel->setFont(labelFont);
    // Lets presses and moves over the text reach the tile itself.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mLabel->setGeometry(mProperties.textRect);
    // The wide layout keeps QLabel's default alignment, left and vertically centred.
    if (mProperties.textFlags & Qt::AlignBottom)
        mLabel->setAlignment(Qt::AlignBottom | Qt::AlignLeft);

    if (QWidget *custom = mDefinition.widget_custom())
        takeCustomWidget(custom);

    updateLabel();
}

// The tile becomes the widget's parent and so deletes it with itself. The show() has to follow
// setParent(), which hides the widget.
void TuileItemWidget::takeCustomWidget(QWidget *widget)
{
    mWidgetCustom = widget;
    widget->setParent(this);
    widget->setGeometry(mProperties.iconRect);
    widget->show();
    const QColor background = mDefinition.bgColor(&mState);
    DrawUtils::setWidgetColorBackground(this, background);
    // The custom widget need not have these slots; asking first avoids a failed connect at run
    // time.
    if (MetaObjectUtils::hasMethod(widget, "onColorBackgroundChanged(QColor)")) {
        QObject::connect(this, SIGNAL(colorBackgroundChanged(QColor)), widget,
                         SLOT(onColorBackgroundChanged(QColor)));
    }
    // Comes after the connect, so that the widget also receives the starting colour.
    emit colorBackgroundChanged(background);
    if (MetaObjectUtils::hasMethod(widget, "onOverChanged(bool)"))
        QObject::connect(this, SIGNAL(overChanged(bool)), widget, SLOT(onOverChanged(bool)));
}

// Needs mLabelText and the computed font size, so the constructor calls it last. The label may
// hold HTML, which the div wraps with colour and size.
void TuileItemWidget::updateLabel()
{
    if (mLabel) {
        mLabel->setText(QStringLiteral("<div style='") + QStringLiteral("margin:0px;")
                        + QStringLiteral("padding:0px;color:")
                        + HTMLUtils::colorToCss(mDefinition.foregroundColor) + QStringLiteral(";")
                        + QStringLiteral("font-size:") + QString::number(mProperties.fontSize)
                        + QStringLiteral("px;") + QStringLiteral("'>") + mLabelText
                        + QStringLiteral("</div>"));
    }
    if (!mTooltip.isEmpty()) {
        setToolTip(mTooltip);
        return;
    }
    // Without a tooltip of its own the tile shows its label stripped of markup: "<b>Open</b>"
    // gives "Open".
    QTextDocument document;
    document.setHtml(mLabelText);
    setToolTip(document.toPlainText());
}

QString TuileItemWidget::identifier() const
{
    return mDefinition.identifier();
}

QString TuileItemWidget::label() const
{
    return mLabelText;
}

void TuileItemWidget::setLabel(const QString &text)
{
    mLabelText = text;
    updateLabel();
}

void TuileItemWidget::updateIcon(const QString &path)
{
    mDefinition.iconPath = path;
    update();
}

// Clearing pressed means that a release arriving afterwards emits no clicked(). If only the focus
// was lost, the next mouse move over the tile starts the hover again.
void TuileItemWidget::leaveOverState()
{
    mState.hovered = false;
    mState.pressed = false;
    emit overChanged(false);
    emit colorBackgroundChanged(mDefinition.bgColor(&mState));
    update();
}

void TuileItemWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    mDefinition.paint(QRectF(rect()), &mState, &painter);
}

void TuileItemWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Signals once per hover rather than at each move.
    if (mState.hovered)
        return;
    mState.hovered = true;
    emit overChanged(true);
    emit colorBackgroundChanged(mDefinition.bgColor(&mState));
    update();
}

void TuileItemWidget::mousePressEvent(QMouseEvent *event)
{
    mState.pressed = true;
    // Offset from the stored position, not the current one, so repeated presses cannot make the
    // tile drift: (9, 9) goes to (11, 11) and back.
    move(mPosition + QPoint(2, 2));
    event->accept();
}

void TuileItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    move(mPosition);
    if (mState.pressed)
        emit clicked();
}

// QWidget's own handler would call mousePressEvent(); the empty one keeps the second press from
// shifting the tile.
void TuileItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}

void TuileItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    leaveOverState();
}

void TuileItemWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    leaveOverState();
}
