/*
 * Holds one editor for each allowed link kind in a stack and shows one at a time. The constructor
 * creates all the editors up front, and addKindWidget() records where each one landed, in two maps
 * that mirror each other. LinkWidget picks the page by kind through showKind() and reads back the
 * kind and the editor shown when it writes the link. The editors' change signals are passed on
 * unchanged.
 */
#include "SecondaryLinkWidget.h"

#include "BaseLinkWidget.h"
#include "ChgtLangWidget.h"
#include "FileWidget.h"
#include "MailWidget.h"
#include "PageWidget.h"
#include "WWW_Widget.h"
#include "src/common/BasicControls/StackedWidget/StackedWidget.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/FrameGalleryManager/GalleryWidget.h"

#include <QVBoxLayout>

SecondaryLinkWidget::SecondaryLinkWidget(QWidget *parent, const QList<int> &allowedKinds)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    mStack = new StackedWidget(this);
    mStack->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStack);

    // The order of the tests below sets the order of the pages, and with it the page showKind()
    // falls back to: the NoAction editor when every kind is allowed.
    auto allowed = [&allowedKinds](int kind) { return allowedKinds.isEmpty() || allowedKinds.contains(kind); };
    if (allowed(EntityLink::NoAction))
        addKindWidget(EntityLink::NoAction, new BaseLinkWidget(mStack));
    if (allowed(EntityLink::PageLink))
        addKindWidget(EntityLink::PageLink, new PageWidget(mStack));
    if (allowed(EntityLink::MailLink))
        addKindWidget(EntityLink::MailLink, new MailWidget(mStack));
    if (allowed(EntityLink::UrlLink))
        addKindWidget(EntityLink::UrlLink, new WWW_Widget(mStack));
    if (allowed(EntityLink::GalleryLink))
        addKindWidget(EntityLink::GalleryLink, new GalleryWidget(mStack));
    if (allowed(EntityLink::FileLink))
        addKindWidget(EntityLink::FileLink, new FileWidget(mStack));
    if (allowed(EntityLink::LangLink))
        addKindWidget(EntityLink::LangLink, new ChgtLangWidget(mStack));
}

void SecondaryLinkWidget::addKindWidget(int kind, BaseLinkWidget *widget)
{
    // Every editor is relayed, whether shown or not, so an editor that is changed while hidden is
    // heard by LinkWidget as well.
    connect(widget, &BaseLinkWidget::modified, this, &SecondaryLinkWidget::modified);
    connect(widget, &BaseLinkWidget::modifiedHightPriority, this, &SecondaryLinkWidget::modifiedHightPriority);
    connect(widget, &BaseLinkWidget::modifiedLowPriority, this, &SecondaryLinkWidget::modifiedLowPriority);
    // The stack's own index is recorded because it depends on the kinds allowed: with only page
    // and file links, the page editor gets 0 and the file editor 1. Removing or reordering pages
    // later would make both maps wrong.
    const int index = mStack->addWidget(widget);
    mIndexOfKind.insert(kind, index);
    mKindOfIndex.insert(index, kind);
}

int SecondaryLinkWidget::currentKind() const
{
    if (!mStack || mStack->count() == 0)
        return 0;
    // An index missing from the map also gives 0, as an empty stack does.
    return mKindOfIndex.value(mStack->currentIndex(), 0);
}

BaseLinkWidget *SecondaryLinkWidget::currentKindWidget() const
{
    if (!mStack || mStack->count() == 0)
        return nullptr;
    return qobject_cast<BaseLinkWidget *>(mStack->currentWidget());
}

BaseLinkWidget *SecondaryLinkWidget::kindWidget(int kind) const
{
    // Tested first because value() would give 0 for an unknown kind and so return the first editor
    // instead of null.
    if (!mStack || !mIndexOfKind.contains(kind))
        return nullptr;
    return qobject_cast<BaseLinkWidget *>(mStack->widget(mIndexOfKind.value(kind)));
}

void SecondaryLinkWidget::showKind(int kind)
{
    if (!mStack || mStack->count() == 0)
        return;
    // With only page and file links allowed, asking for UrlLink finds no index and shows page 0,
    // the page editor; currentKind() then answers PageLink, not the kind asked for.
    mStack->setCurrentIndex(mIndexOfKind.value(kind, 0));
}
