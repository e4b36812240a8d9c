/*
 * Switches a stack between a page with a spinning loader and a page with an icon above a message.
 * startLoading() and displayResult() each show the widget and select their page, so they can be
 * called in either order and repeatedly. Neither hides it again; that is left to the owner. The
 * remaining setters adjust the icon and the message width and stay in force across results.
 */
#include "WidgetDisplayResult.h"

#include "LoaderWidget.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

WidgetDisplayResult::WidgetDisplayResult(QWidget *parent)
    : QWidget(parent)
    , mStack(new QStackedWidget(this))
    , mResultPage(new QWidget(mStack))
    , mLoadingPage(new QWidget(mStack))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStack);

    mIcon = new QLabel(mResultPage);
    // The pixmap stretches to the label, so setSizeIcon() resizes the picture too.
    mIcon->setScaledContents(true);
    mIcon->setFixedSize(30, 30);
    mMessage = new Label(mResultPage);
    mMessage->setWordWrap(true);
    mMessage->setAlignment(Qt::AlignCenter);
    mMessage->setMargin(5);

    auto *resultLayout = new QVBoxLayout(mResultPage);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    auto *iconRow = new QHBoxLayout;
    iconRow->addWidget(mIcon);
    iconRow->addStretch();
    resultLayout->addLayout(iconRow);
    auto *messageRow = new QHBoxLayout;
    messageRow->addWidget(mMessage);
    // The stretch takes the spare width, which leaves the message near its preferred width, within
    // the limits set by the width setters.
    messageRow->addStretch();
    resultLayout->addLayout(messageRow);

    auto *loadingLayout = new QHBoxLayout(mLoadingPage);
    loadingLayout->setContentsMargins(0, 0, 0, 0);
    loadingLayout->addStretch();
    loadingLayout->addWidget(new LoaderWidget(mLoadingPage, LoaderWidget::TypeSpinningLine, 20));
    loadingLayout->addStretch();

    mStack->addWidget(mResultPage);
    mStack->addWidget(mLoadingPage);
    // An explicit hide keeps the widget hidden even when its parent is shown.
    hide();
}

void WidgetDisplayResult::startLoading()
{
    show();
    mStack->setCurrentWidget(mLoadingPage);
}

void WidgetDisplayResult::displayResult(Result result, const QString &message)
{
    show();
    mStack->setCurrentWidget(mResultPage);

    // The defaults cover what the cases leave alone: success keeps this icon and changes the
    // colours, while neutral keeps the warning colours and changes the icon.
    QString icon = WidgetryFileResources::iconCheck(true);
    ColorUtils::NotificationType colors = ColorUtils::Warning;
    switch (result) {
    case ResultSuccess:
        colors = ColorUtils::Success;
        break;
    case ResultFailure:
        icon = WidgetryFileResources::iconCheck(false);
        colors = ColorUtils::Error;
        break;
    case ResultNeutral:
        icon = WidgetryFileResources::iconCheck(-1);
        break;
    }
    mIcon->setPixmap(QPixmap(icon));
    DrawUtils::setBootstrapColor(mMessage, colors);
    mMessage->setText(message);
}

void WidgetDisplayResult::setIconVisible(bool visible)
{
    // displayResult() does not touch the visibility, so a hidden icon stays hidden for later
    // results.
    mIcon->setVisible(visible);
}

void WidgetDisplayResult::setSizeIcon(const QSize &size)
{
    mIcon->setFixedSize(size);
}

void WidgetDisplayResult::setMessageMinimumWidth(int width)
{
    mMessage->setMinimumWidth(width);
}

void WidgetDisplayResult::setMessageMaximumWidth(int width)
{
    mMessage->setMaximumWidth(width);
}
