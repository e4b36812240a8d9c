#include "FlatToolbar.h"

#include "Button.h"
#include "ButtonStyle.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>

FlatToolbar::FlatToolbar(QWidget *parent)
    : QWidget(parent)
    , mLayout(new QHBoxLayout(this))
{
    setFixedHeight(40);
    DrawUtils::setWidgetColorBackground(this, QColor(QStringLiteral("#535353")));
    mLayout->setContentsMargins(10, 0, 10, 0);
    mLayout->setSpacing(0);
}

QAbstractButton *FlatToolbar::addButton(const QString &text, const QString &iconPath)
{
    auto *button = new Button(text, this);
    button->setFocusPolicy(Qt::NoFocus);

    ButtonStyle style;
    style.mImage = iconPath;
    style.mColorText = Qt::white;
    style.mColorBg = Qt::transparent;
    style.mColorBgHover = QColor(QStringLiteral("#0977f7"));
    style.mPaddingHorizontal = 12;
    style.mExtraCss = QStringLiteral("height:100%;");
    button->applyStyle(style);

    mLayout->addWidget(button);
    return button;
}

QAbstractButton *FlatToolbar::addCheckableButton(const QString &text, const QString &iconPath)
{
    QAbstractButton *button = addButton(text, iconPath);
    button->setCheckable(true);
    return button;
}

QWidget *FlatToolbar::addSeparator()
{
    auto *separator = new QWidget(this);
    separator->setFixedWidth(1);
    DrawUtils::setWidgetColorBackground(separator, mSeparatorColor);
    mLayout->addWidget(separator);
    return separator;
}

void FlatToolbar::addStretch()
{
    mLayout->addStretch();
}

void FlatToolbar::addWidget(QWidget *widget)
{
    mLayout->addWidget(widget);
}
