/*
 * Edits the address of a mail link and shows below the surface of each keystroke whether it looks
 * valid, through a status line placed over the field. Each change of the field is passed on as
 * modified() and then as a low priority change, and validEntryFormat() recolours the status. The
 * check has no say in what saveToLink() stores.
 */
#include "MailWidget.h"

#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityMail.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Net/NetUtils.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

MailWidget::MailWidget(QWidget *parent)
    : BaseLinkWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStatus = new QLabel(this);
    layout->addWidget(mStatus);
    mEdit = new LineEditSLRC(this);
    mEdit->setPlaceholderText(QStringLiteral("contact@example.com"));
    layout->addWidget(mEdit);
    connect(mEdit, &LineEditSLRC::modified, this, &BaseLinkWidget::modified);
    connect(mEdit, &LineEditSLRC::modified, this, &BaseLinkWidget::modifiedLowPriority);
    connect(mEdit, &LineEditSLRC::modified, this, &MailWidget::validEntryFormat);
    validEntryFormat();
}

void MailWidget::validEntryFormat()
{
    // Spaces are tidied only in this copy used for the check: an address typed with a space in
    // front is judged without it, yet saveToLink() takes the field's own text.
    const QString text = mEdit->text().simplified().trimmed();
    if (text.isEmpty()) {
        mStatus->setText(tr("Type email"));
        DrawUtils::setWidgetColorText(mStatus, GuiTheme::colorBlack());
    } else if (NetUtils::checkEmailAdress(text)) {
        mStatus->setText(tr("Valid email !"));
        DrawUtils::setWidgetColorText(mStatus, GuiTheme::colorGreen());
    } else {
        mStatus->setText(tr("Mail is not valid !"));
        DrawUtils::setWidgetColorText(mStatus, GuiTheme::colorRed());
    }
}

void MailWidget::focusEntry()
{
    mEdit->setFocus();
}

void MailWidget::loadFromLink(EntityLink *link)
{
    auto *target = link ? qobject_cast<EntityMail *>(link->target()) : nullptr;
    if (!target)
        return;
    mEdit->setValue(target->key());
    // Called directly so that the status fits the loaded address whether or not setValue() reports
    // a change.
    validEntryFormat();
}

void MailWidget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    auto *target = new EntityMail;
    target->setKey(mEdit->text());
    link->setTarget(target);
}

void MailWidget::clearEntry()
{
    {
        // The blocker also stops the signal that drives the status line, hence the direct call to
        // validEntryFormat() once the block ends.
        const QSignalBlocker blocker(mEdit);
        mEdit->clear();
    }
    validEntryFormat();
}
