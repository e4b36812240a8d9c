#include "CalendarWidgetCustom.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>

CalendarWidgetCustom::CalendarWidgetCustom(QWidget *parent)
    : QCalendarWidget(parent)
{
    mSelectionFormat.setForeground(QColor(139, 139, 139));
    mSelectionFormat.setBackground(QColor(93, 93, 93));

    setMouseTracking(true);
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    QFont cellFont = font();
    cellFont.setPixelSize(12);
    cellFont.setBold(true);
    setFont(cellFont);
    QPalette pal = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        pal.setBrush(QPalette::ColorGroup(group), QPalette::Window, Qt::transparent);
        pal.setBrush(QPalette::ColorGroup(group), QPalette::Base, Qt::transparent);
    }
    setPalette(pal);
    if (QWidget *view = internal_calendarView())
        view->setMouseTracking(true);
}

QSize CalendarWidgetCustom::sizeHint() const
{
    return minimumSizeHint();
}

QSize CalendarWidgetCustom::minimumSizeHint() const
{
    return QCalendarWidget::minimumSizeHint();
}

QWidget *CalendarWidgetCustom::internal_calendarView() const
{
    const QLayout *box = layout();
    if (!box)
        return nullptr;
    for (int i = 0; i < box->count(); ++i) {
        QWidget *child = box->itemAt(i)->widget();
        if (child && child->inherits("QCalendarView"))
            return child;
    }
    return nullptr;
}

void CalendarWidgetCustom::mouseMoveEvent(QMouseEvent *event)
{
    QCalendarWidget::mouseMoveEvent(event);
    if (auto *view = qobject_cast<QAbstractItemView *>(internal_calendarView()))
        view->viewport()->update();
}

void CalendarWidgetCustom::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const QString key = QStringLiteral("calendar_widget_background");
    QPixmap background;
    if (!QPixmapCache::find(key, &background)) {
        background.load(QStringLiteral(":/calendar_widget/background.png"));
        QPixmapCache::insert(key, background);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
}

void CalendarWidgetCustom::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    QTextCharFormat format;
    format.setForeground(Qt::white);
    format.setBackground(QBrush(Qt::gray, Qt::SolidPattern));
    if (date.month() == monthShown() && date.year() == yearShown()) {
        if (dateTextFormat().contains(date))
            format.merge(dateTextFormat(date));
    } else {
        format.setForeground(QColor(49, 49, 49));
    }

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(format.background());
    painter->drawRect(rect);

    const QRect shrunk = rect.adjusted(0, 0, -1, -1);
    if (date == selectedDate()) {
        painter->setPen(mSelectionFormat.foreground().color());
        painter->setBrush(mSelectionFormat.background());
        painter->drawRect(shrunk);
    }

    if (auto *view = qobject_cast<QAbstractItemView *>(internal_calendarView())) {
        const QPoint cursor = view->viewport()->mapFromGlobal(QCursor::pos());
        if (rect.contains(cursor)) {
            painter->setPen(Qt::red);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(shrunk);
        }
    }

    // Cells without a font of their own keep the calendar's.
    if (format.hasProperty(QTextFormat::FontFamily) || format.hasProperty(QTextFormat::FontPixelSize))
        painter->setFont(format.font());
    painter->setPen(format.foreground().color());
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
