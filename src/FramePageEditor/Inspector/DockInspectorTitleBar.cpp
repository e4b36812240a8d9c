#include "DockInspectorTitleBar.h"

#include "src/common/Theme/GuiTheme.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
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
    setTitle(dock ? dock->windowTitle() : QString());
    onTopLevelChanged(dock && dock->isFloating());
}

void DockInspectorTitleBar::setColor(const QColor &color)
{
    DrawUtils::setWidgetColorBackground(this, color);
}

void DockInspectorTitleBar::setTitle(const QString &title, const QColor &textColour)
{
    mTitle->setText(title.toUpper());
    DrawUtils::setWidgetColorText(mTitle, textColour);
}

QString DockInspectorTitleBar::title() const
{
    return mTitle->text();
}

void DockInspectorTitleBar::onTopLevelChanged(bool floating)
{
    const QStyle::StandardPixmap icon = floating ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton;
    mFloatButton->setIcon(style()->standardIcon(icon));
    mFloatButton->setToolTip(floating ? tr("Dock") : tr("Float"));
}
