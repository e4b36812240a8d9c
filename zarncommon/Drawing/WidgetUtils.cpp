/*
 * Fades, places, sizes and masks widgets and searches their layouts and parents, through static
 * methods that keep no state of their own. Placement goes through moveCenterTo(), which takes a
 * centre in screen coordinates; rectToGlobal() and widgetScreen() help supply that centre from the
 * parent or the screen. The screen lookup can give null when no screen exists, so the methods that
 * use it check first.
 */
#include "WidgetUtils.h"

#include <QApplication>
#include <QBitmap>
#include <QDesktopWidget>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace {

// The widget is the animation's parent, so the animation is freed when it finishes or, if sooner,
// with the widget. Qt ignores window opacity on widgets that are not windows.
void animateOpacity(QWidget *widget, int milliseconds, qreal from, qreal to)
{
    auto *animation = new QPropertyAnimation(widget, "windowOpacity", widget);
    animation->setDuration(milliseconds);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Moves the widget so that its centre lands on the given point in screen coordinates.
void moveCenterTo(QWidget *widget, const QPoint &globalCenter)
{
    // QRect counts inclusive edges: a 200x100 widget centred on (500, 400) gets its top left at
    // (401, 351), from 500 - 199/2 and 400 - 99/2 in integer division.
    QRect rect = widget->rect();
    rect.moveCenter(globalCenter);
    QPoint topLeft = rect.topLeft();
    // move() takes screen coordinates for a window but parent coordinates for a child widget,
    // hence the mapping.
    if (!widget->isWindow() && widget->parentWidget())
        topLeft = widget->parentWidget()->mapFromGlobal(topLeft);
    widget->move(topLeft);
}

} // namespace

void WidgetUtils::showAnimated(QWidget *widget, int milliseconds)
{
    // Started before show() so that the opacity is already 0 when the window appears.
    animateOpacity(widget, milliseconds, 0.0, 1.0);
    widget->show();
}

void WidgetUtils::hideAnimated(QWidget *widget, int milliseconds)
{
    animateOpacity(widget, milliseconds, 1.0, 0.0);
    widget->hide();
}

bool WidgetUtils::moveDialogToCenterOfParent(QWidget *widget)
{
    if (!widget || !widget->parentWidget())
        return false;
    moveCenterTo(widget, rectToGlobal(widget->parentWidget()).center());
    return true;
}

void WidgetUtils::moveDialogToCenterOfScreen(QWidget *widget)
{
    const QScreen *screen = widgetScreen(widget);
    if (!screen)
        return;
    moveCenterTo(widget, screen->geometry().center());
}

bool WidgetUtils::restoreDialogSize(QWidget *widget, const QSize &size)
{
    const QScreen *screen = widgetScreen(widget);
    if (!screen)
        return false;
    const QSize screenSize = screen->geometry().size();
    // Both sides must be strictly smaller, otherwise both are replaced: on a 1920x1080 screen a
    // size of 1920x600 becomes 1920x1080.
    if (size.width() < screenSize.width() && size.height() < screenSize.height())
        widget->resize(size);
    else
        widget->resize(screenSize);
    // Centring must follow the resize, because it uses the widget's current size.
    moveDialogToCenterOfScreen(widget);
    return false;
}

bool WidgetUtils::saveDialogSize(QWidget *widget, QSize &size)
{
    size = widget->size();
    return false;
}

QScreen *WidgetUtils::widgetScreen(QWidget *widget)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // screenNumber() gives -1 for a widget on no screen; value() below gives null instead of
    // failing when the list is empty.
    const int number = QApplication::desktop()->screenNumber(widget);
    return screens.value(number < 0 ? 0 : number);
}

QMainWindow *WidgetUtils::topLevelMainWindow()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *mainWindow = qobject_cast<QMainWindow *>(widget))
            return mainWindow;
    }
    return nullptr;
}

QRect WidgetUtils::mapToGlobal(QWidget *widget, const QRect &rect)
{
    QRect result = rect;
    result.moveTopLeft(widget->mapToGlobal(rect.topLeft()));
    return result;
}

QRect WidgetUtils::rectToGlobal(QWidget *widget)
{
    QRect result = widget->geometry();
    result.moveTopLeft(widget->mapToGlobal(QPoint(0, 0)));
    return result;
}

void WidgetUtils::createWidgetRoundedMask(QWidget *widget, int radius)
{
    QBitmap bitmap(widget->size());
    // Cleared bits hide the widget and the black shape sets the bits that stay visible, so
    // clearing must come first.
    bitmap.clear();
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(bitmap.rect(), radius, radius, Qt::AbsoluteSize);
    painter.end();
    widget->setMask(bitmap);
}

// Also applied on Linux: the header text colour is part of the look, not a platform fix.
void WidgetUtils::customizeHeaderViewOnWindows(QHeaderView *header)
{
    QPalette palette = header->palette();
    palette.setBrush(QPalette::ButtonText,
                     QBrush(QColor(QStringLiteral("#3399FF")).darker(200), Qt::SolidPattern));
    header->setPalette(palette);
}

void WidgetUtils::removeHelpToolBarButtonOnWindows(QWidget *widget)
{
    // Changing the flags of a window hides it, so call this before show() or show the widget
    // again.
    widget->setWindowFlags(widget->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void WidgetUtils::RetainSizeWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

void WidgetUtils::setDeleteOnClose(QWidget *widget)
{
    widget->setAttribute(Qt::WA_DeleteOnClose);
}

QLayout *WidgetUtils::findParentLayout(QLayout *layout, QWidget *widget)
{
    // A null widget would match every spacer and nested layout item.
    if (!layout || !widget)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        // For items that are not layouts, layout() is null and the recursion returns at its guard.
        // Layouts inside child widgets are not entered.
        if (QLayout *found = findParentLayout(item->layout(), widget))
            return found;
    }
    return nullptr;
}

QLayout *WidgetUtils::findParentLayout(QWidget *parent, QWidget *widget)
{
    if (!parent)
        return nullptr;
    return findParentLayout(parent->layout(), widget);
}

QStringList WidgetUtils::parentsList(const QObject *object)
{
    QStringList names;
    if (object)
        parentsListPrivate(object->parent(), names);
    return names;
}

void WidgetUtils::parentsListPrivate(const QObject *object, QStringList &names)
{
    if (!object)
        return;
    names << QString::fromLatin1(object->metaObject()->className());
    parentsListPrivate(object->parent(), names);
}
