#include "CalendarWidgetCustom.h"

#include <QCursor>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>

namespace BasicControls {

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
    cellFont.setWeight(75);
    setFont(cellFont);
    QTextCharFormat light;
    light.setFont(cellFont);
    light.setForeground(Qt::white);
    light.setBackground(Qt::transparent);
    setHeaderTextFormat(light);
    setWeekdayTextFormat(Qt::Saturday, light);
    setWeekdayTextFormat(Qt::Sunday, light);

    QPalette pal = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        pal.setBrush(QPalette::ColorGroup(group), QPalette::Window, Qt::transparent);
        pal.setBrush(QPalette::ColorGroup(group), QPalette::Base, Qt::transparent);
    }
    setPalette(pal);
    if (QWidget *view = innerView())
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

QWidget *CalendarWidgetCustom::innerView() const
{
    if (!layout())
        return nullptr;
    for (int i = 0; i < layout()->count(); ++i) {
        QWidget *widget = layout()->itemAt(i)->widget();
        if (widget && widget->inherits("QCalendarView"))
            return widget;
    }
    return nullptr;
}

void CalendarWidgetCustom::mouseMoveEvent(QMouseEvent *event)
{
    QCalendarWidget::mouseMoveEvent(event);
    if (innerView())
        updateCells();
}

void CalendarWidgetCustom::paintEvent(QPaintEvent *)
{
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
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    if (date == selectedDate()) {
        painter->setPen(mSelectionFormat.foreground().color());
        painter->setBrush(mSelectionFormat.background());
        painter->drawRect(frame);
    }
    QWidget *view = innerView();
    if (view && rect.contains(view->mapFromGlobal(QCursor::pos()))) {
        painter->setPen(Qt::red);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
    }
    // Cells without a format of their own keep the calendar's font.
    if (format.hasProperty(QTextFormat::FontFamily) || format.hasProperty(QTextFormat::FontPixelSize))
        painter->setFont(format.font());
    painter->setPen(format.foreground().color());
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

} // namespace BasicControls
