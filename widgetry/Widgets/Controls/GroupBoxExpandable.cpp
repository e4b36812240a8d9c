/*
 * Stacks a bold title check box above a content area. Toggling the box runs onInternalToggled()
 * and startFondu(), which shows or hides the content at once.
 */
#include "GroupBoxExpandable.h"

#include "CheckBox.h"

#include <QVBoxLayout>

GroupBoxExpandable::GroupBoxExpandable(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    // Maximum makes the size hint the upper limit, so a folded section does not stretch over spare
    // height.
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);

    mMainLayout = new QVBoxLayout(this);
    mMainLayout->setContentsMargins(0, 6, 0, 6);

    mTitleCheckBox = new CheckBox(title, this);
    QFont titleFont = mTitleCheckBox->font();
    titleFont.setBold(true);
    mTitleCheckBox->setFont(titleFont);
    connect(mTitleCheckBox, &QCheckBox::toggled, this, &GroupBoxExpandable::onInternalToggled);
    mMainLayout->addWidget(mTitleCheckBox);

    mContentLayout = new QVBoxLayout;
    mContentLayout->setContentsMargins(5, 0, 5, 0);
    mMainLayout->addLayout(mContentLayout);
}

void GroupBoxExpandable::setContent(QWidget *content)
{
    mContent = content;
    if (!mContent)
        return;
    mContent->hide();
    mContentLayout->addWidget(mContent);
}

void GroupBoxExpandable::startFondu(bool visible)
{
    // The QPointer becomes null when the content is destroyed elsewhere, and toggling then does
    // nothing.
    if (mContent)
        mContent->setVisible(visible);
}

void GroupBoxExpandable::onInternalToggled(bool checked)
{
    startFondu(checked);
}
