/*
 * Builds a fixed tool bar whose gaps are invisible widgets instead of drawn separators. Items are
 * added from left to right, and finalizeLayout comes last, because it styles only the children
 * present when it runs.
 */
#include "MainToolBar.h"

#include "CustomMainToolBarWidget.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QToolButton>

namespace {

const int SPACER_HEIGHT = 20;
const QSize ICON_SIZE(20, 20);

QWidget *newSpacer()
{
    auto *spacer = new QWidget;
    // Mouse events pass through to the tool bar, so a gap behaves like its bare background.
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    return spacer;
}

QWidget *newFixedSpacer(int width)
{
    QWidget *spacer = newSpacer();
    spacer->setFixedSize(width, SPACER_HEIGHT);
    return spacer;
}

} // namespace

MainToolBar::MainToolBar(QMainWindow *parent)
    : QToolBar(parent)
{
    setMovable(false);
    if (parent)
        parent->setUnifiedTitleAndToolBarOnMac(true);
    addSpacer(6);
}

void MainToolBar::addSeparator()
{
    addSpacer(10);
}

void MainToolBar::addSpacer(int width)
{
    // The spacer is created without a parent; the tool bar takes ownership of it here.
    QToolBar::addWidget(newFixedSpacer(width));
}

void MainToolBar::addStretch()
{
    QWidget *spacer = newSpacer();
    // The expanding width takes up the free space and pushes later items to the right.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QToolBar::addWidget(spacer);
}

void MainToolBar::addWidget(QWidget *widget)
{
    QToolBar::addWidget(widget);
}

void MainToolBar::finalizeLayout()
{
    addSpacer(6);
    setIconSize(ICON_SIZE);

    // The search is recursive, so buttons nested in custom widgets get the icon size as well.
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        button->setIconSize(ICON_SIZE);

    const QList<QToolButton *> toolButtons = findChildren<QToolButton *>();
    for (QToolButton *button : toolButtons) {
        // Buttons without an icon keep their style.
        if (!button->icon().isNull())
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }

    const QList<CustomMainToolBarWidget *> customs = findChildren<CustomMainToolBarWidget *>();
    for (CustomMainToolBarWidget *custom : customs)
        custom->setLabelFontSize(CustomMainToolBarWidget::SizeNormal);
}

void MainToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    // The event counts as handled, so it does not reach the main window, whose default menu could
    // hide the tool bar.
    Q_UNUSED(event)
}
