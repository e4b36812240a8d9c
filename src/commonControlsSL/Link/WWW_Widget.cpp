/*
 * Edits the web address of a link and its new-window flag, with a status line that judges the
 * address while it is typed. Edits leave through the signals of BaseLinkWidget, while loadFromLink
 * and saveToLink copy the values from and to the link's target. The verdict is display only:
 * saving goes ahead whatever it says.
 */
#include "WWW_Widget.h"

#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

using BasicControls::CheckBox;

WWW_Widget::WWW_Widget(QWidget *parent)
    : BaseLinkWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStatus = new QLabel(this);
    mStatus->setWordWrap(true);
    layout->addWidget(mStatus);
    mEdit = new LineEditSLRC(this);
    mEdit->setPlaceholderText(QStringLiteral("https://www.example.com"));
    layout->addWidget(mEdit);
    mNewWindow = new CheckBox(newWindowText(), this);
    layout->addWidget(mNewWindow);
    // Qt calls these slots in the order of connection, so listeners hear of an edit before the
    // status line is updated.
    connect(mEdit, &LineEditSLRC::modified, this, &BaseLinkWidget::modified);
    connect(mEdit, &LineEditSLRC::modified, this, &BaseLinkWidget::modifiedLowPriority);
    connect(mEdit, &LineEditSLRC::modified, this, &WWW_Widget::validEntryFormat);
    connect(mNewWindow, &CheckBox::modified, this, &BaseLinkWidget::modified);
    connect(mNewWindow, &CheckBox::modified, this, &BaseLinkWidget::modifiedHightPriority);
    // Nothing has been typed yet, so this first call puts up the prompt.
    validEntryFormat();
}

void WWW_Widget::validEntryFormat()
{
    const QString text = mEdit->text().simplified();
    if (text.isEmpty()) {
        mStatus->setText(tr("Type internet Url"));
        DrawUtils::setWidgetColorText(mStatus, GuiTheme::colorBlack());
        return;
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        mStatus->setText(tr("Valid Url !"));
        DrawUtils::setWidgetColorText(mStatus, GuiTheme::colorGreen());
    } else {
        mStatus->setText(tr("Url is not valid !"));
        DrawUtils::setWidgetColorText(mStatus, GuiTheme::colorRed());
    }
}

void WWW_Widget::focusEntry()
{
    mEdit->setFocus();
}

void WWW_Widget::loadFromLink(EntityLink *link)
{
    auto *target = link ? qobject_cast<EntityUrl_www *>(link->target()) : nullptr;
    // A null link or a target of another kind leaves the fields as they were; clearEntry is what
    // empties them.
    if (!target)
        return;
    mEdit->setValue(target->key());
    mNewWindow->setChecked(target->openInNewWindow(), true);
    validEntryFormat();
}

void WWW_Widget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    // Each save gives the link a new target instead of changing the one it has.
    auto *target = new EntityUrl_www;
    target->setKey(mEdit->text());
    target->setOpenInNewWindow(mNewWindow->isChecked());
    link->setTarget(target);
}

void WWW_Widget::clearEntry()
{
    {
        // Keeps the clearing from being announced as a user's edit. The blocker also silences the
        // connection to validEntryFormat, hence the direct call below.
        const QSignalBlocker blocker(mEdit);
        mEdit->clear();
    }
    mNewWindow->setChecked(false, true);
    validEntryFormat();
}
