#include "StackedWidget.h"

#include "platform/log/Log.h"

#include <QVBoxLayout>

StackedWidget::StackedWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

int StackedWidget::addWidget(QWidget *widget)
{
    mWidgets << widget;
    if (mWidgets.value(mIndex) != widget)
        widget->hide();
    widget->setParent(this);
    layout()->addWidget(widget);
    showOnly(mWidgets.first());
    return mWidgets.indexOf(widget);
}

int StackedWidget::currentIndex() const
{
    if (mIndex >= 0 && mIndex < mWidgets.size())
        return mIndex;
    SLLOG(LogProgrammingError) << QStringLiteral("currentIndex()   mWidgets.count()") << mWidgets.size()
                               << QStringLiteral("  index=") << mIndex;
    return 0;
}

QWidget *StackedWidget::currentWidget() const
{
    if (mIndex >= 0 && mIndex < mWidgets.size())
        return mWidgets.at(mIndex);
    SLLOG(LogProgrammingError) << QStringLiteral("currentWidget()   mWidgets.count()") << mWidgets.size()
                               << QStringLiteral("  index=") << mIndex;
    return nullptr;
}

void StackedWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= mWidgets.size()) {
        SLLOG(LogProgrammingError) << QStringLiteral("mWidgets.count()") << mWidgets.size()
                                   << QStringLiteral("  index=") << index;
        return;
    }
    mIndex = index;
    showOnly(mWidgets.at(index));
}

void StackedWidget::showOnly(QWidget *widget)
{
    for (QWidget *page : qAsConst(mWidgets)) {
        if (page != widget)
            page->hide();
    }
    if (widget)
        widget->show();
}
