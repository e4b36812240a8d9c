/*
 * Draws the strip that replaces a dock's native title bar and switches the dock between floating
 * and docked. A click only asks the dock to change; the button's look follows once the dock
 * reports the change to onTopLevelChanged(), a connection that the creator of the bar has to make.
 */
#include "DockInspectorTitleBar.h"

#include "src/common/Theme/GuiTheme.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

DockInspectorTitleBar::DockInspectorTitleBar(QDockWidget *dock)
    : QWidget(dock)
    , mDock(dock)
{
    setFixedHeight(30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 4, 0);
    layout->setSpacing(4);
    auto *title = new QLabel(this);
    QFont font = GuiTheme::defaultFont();
    font.setPixelSize(12);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title, 1);
    mTitle = title;

    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("bt_float"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    mFloatButton = button;
    connect(button, &QToolButton::clicked, this, [this] {
        if (mDock)
            mDock->setFloating(!mDock->isFloating());
    });
    setBackgroundColor(QColor());
    // This call and the next use mTitle and mFloatButton without a null check, so they have to
    // follow the creation of both.
    setTitle(dock ? dock->windowTitle() : QString());
    onTopLevelChanged(dock && dock->isFloating());
}

void DockInspectorTitleBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.drawLine(0, 0, width() - 1, 0);
}

void DockInspectorTitleBar::setBackgroundColor(const QColor &colour)
{
    mColour = colour.isValid() ? colour : QColor(QStringLiteral("#922513"));
    DrawUtils::setWidgetColorBackground(this, mColour);
}

void DockInspectorTitleBar::setTitle(const QString &title, const QColor &textColour)
{
    // The upper-case text is also what title() returns: "Properties" comes back as "PROPERTIES".
    mTitle->setText(title.toUpper());
    DrawUtils::setWidgetColorText(mTitle, textColour);
}

QString DockInspectorTitleBar::title() const
{
    return mTitle->text();
}

void DockInspectorTitleBar::onTopLevelChanged(bool floating)
{
    // The button shows what the next click will do, not the present state, so a floating dock gets
    // the tooltip "Dock".
    mFloatButton->setIcon(QIcon(floating ? QStringLiteral(":/Inspector/mac_float_off.png")
                                         : QStringLiteral(":/Inspector/mac_float_on.png")));
    mFloatButton->setIconSize(QSize(16, 16));
    mFloatButton->setToolTip(floating ? tr("Dock") : tr("Float"));
}
