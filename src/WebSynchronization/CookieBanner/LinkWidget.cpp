/*
 * Shows a link as a kind and a matching editor, and writes each change by the user straight back
 * into it. showLink() carries the link into the controls and applyToLink() the controls into the
 * link; mShowing keeps the first from setting off the second. The link is not owned: the guarded
 * pointer turns null when it is deleted, and edits then change nothing.
 */
#include "LinkWidget.h"

#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Project/Project.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

QString kindLabel(int kind)
{
    switch (kind) {
    case EntityLink::UrlLink:
        return LinkWidget::tr("Web address");
    case EntityLink::PageLink:
        return LinkWidget::tr("Page of the site");
    default:
        return LinkWidget::tr("No link");
    }
}

} // namespace

LinkWidget::LinkWidget(QWidget *parent, const QList<int> &allowedKinds)
    : QWidget(parent)
    , mKind(new QComboBox(this))
    , mEditors(new QStackedWidget(this))
    , mUrl(new QLineEdit(this))
    , mPage(new QComboBox(this))
{
    // "No link" is offered whatever the caller allows and stays at index 0, the entry that
    // showLink() falls back to.
    mKind->addItem(kindLabel(EntityLink::NoAction), int(EntityLink::NoAction));
    for (int kind : allowedKinds) {
        // Other kinds are passed over, as the stack has no editor for them.
        if (kind == EntityLink::UrlLink || kind == EntityLink::PageLink)
            mKind->addItem(kindLabel(kind), kind);
    }
    // The order matters: 0 is blank, 1 the address, 2 the page. showLink() and applyToLink()
    // select the editors by these numbers.
    mEditors->addWidget(new QWidget(mEditors));
    mEditors->addWidget(mUrl);
    mEditors->addWidget(mPage);

    const Project *project = Project::instance();
    if (project->isOpened())
        mPage->addItems(project->pageKeys());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mKind);
    layout->addWidget(mEditors, 1);

    // Connected after the lists are filled, because adding the first item to a combo box already
    // changes its index.
    connect(mKind, qOverload<int>(&QComboBox::currentIndexChanged), this, &LinkWidget::applyToLink);
    // textEdited reports typing only, so the setText() in showLink() does not come back as an
    // edit.
    connect(mUrl, &QLineEdit::textEdited, this, &LinkWidget::applyToLink);
    connect(mPage, qOverload<int>(&QComboBox::currentIndexChanged), this, &LinkWidget::applyToLink);
}

void LinkWidget::setLink(EntityLink *link)
{
    mLink = link;
    showLink();
}

void LinkWidget::showLink()
{
    mShowing = true;
    const int type = mLink ? mLink->type() : int(EntityLink::NoAction);
    const EntityRef *target = mLink ? mLink->target() : nullptr;
    const int index = mKind->findData(type);
    // A kind that is not offered shows as "No link", but the link itself keeps its type and target
    // until the user changes something.
    mKind->setCurrentIndex(index < 0 ? 0 : index);
    // Read back from the combo box, since after that fallback it can differ from the link's type.
    const int kind = mKind->currentData().toInt();
    mUrl->setText(kind == EntityLink::UrlLink && target ? target->key() : QString());
    if (kind == EntityLink::PageLink && target) {
        // A page that is not in the list, for example because no project is open, is added, so
        // that the link's real target is shown and not another page.
        if (mPage->findText(target->key()) < 0)
            mPage->addItem(target->key());
        mPage->setCurrentIndex(mPage->findText(target->key()));
    }
    mEditors->setCurrentIndex(kind == EntityLink::UrlLink ? 1 : kind == EntityLink::PageLink ? 2 : 0);
    mShowing = false;
}

void LinkWidget::applyToLink()
{
    const int kind = mKind->currentData().toInt();
    // Done before the check below, so that the editor follows the kind even when no link is set.
    mEditors->setCurrentIndex(kind == EntityLink::UrlLink ? 1 : kind == EntityLink::PageLink ? 2 : 0);
    if (mShowing || !mLink)
        return;
    mLink->setType(kind);
    if (kind == EntityLink::UrlLink) {
        auto *url = new EntityUrl_www;
        // Runs at each keystroke with a new target object; blanks around the text are dropped, so
        // " a.html " gives "a.html".
        url->setKey(mUrl->text().trimmed());
        mLink->setTarget(url);
    } else if (kind == EntityLink::PageLink && mPage->currentIndex() >= 0) {
        auto *page = new EntityRefPage;
        page->setKey(mPage->currentText());
        mLink->setTarget(page);
    } else {
        // Reached for "No link", and for a page link while the page list has no current entry.
        mLink->setTarget(nullptr);
    }
}
