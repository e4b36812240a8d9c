/*
 * Joins the kind list, the stack of kind editors and the Advanced button into one link editor
 * around a working copy. Loading copies a link into the working copy, then selects its type in the
 * list and the stack and fills the editor shown. Writing runs the other way, from that editor into
 * the working copy and on to the target. mLink is the link that edits reach: the working copy at
 * first, then whatever setLink() gave.
 */
#include "LinkWidget.h"

#include "AdvancedLinkDialog.h"
#include "BaseLinkWidget.h"
#include "SecondaryLinkWidget.h"
#include "WWW_Widget.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/Inspector/LinkActionJs.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, so mWorking must stay declared
// before mLink, which starts out pointing at it.
LinkWidget::LinkWidget(QWidget *parent, const QList<int> &allowedKinds)
    : QWidget(parent)
    , mKinds(allowedKinds)
    , mWorking(new EntityLink(this))
    , mLink(mWorking)
{
    buildInterface();
}

void LinkWidget::setLinkKinds(const QList<int> &kinds)
{
    mKinds = kinds;
    buildInterface();
}

// Builds the interface anew for mKinds. The old layout has to go first because a QWidget holds one
// layout at a time; on the first call there is nothing to delete. After a rebuild, pointers taken
// earlier from kindCombo(), secondaryWidget() or advancedButton() are no longer valid.
void LinkWidget::buildInterface()
{
    delete mKindList;
    delete mSecondary;
    delete mAdvancedButton;
    delete layout();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    mKindList = new QComboBox(this);
    auto allowed = [this](int kind) { return mKinds.isEmpty() || mKinds.contains(kind); };
    // Added without asking allowed(). The item data carries the kind because list and stack differ
    // in order: with all kinds allowed, mail is the fourth entry here but the third page there.
    mKindList->addItem(tr("Do nothing"), int(EntityLink::NoAction));
    const QList<QPair<int, QString>> kinds{{EntityLink::PageLink, tr("Go to a page of the website")},
                                           {EntityLink::UrlLink, tr("Go to a URL")},
                                           {EntityLink::MailLink, tr("Go to a email")},
                                           {EntityLink::GalleryLink, tr("Open a photo album")},
                                           {EntityLink::FileLink, tr("Download a file")}};
    for (const auto &kind : kinds) {
        if (allowed(kind.first))
            mKindList->addItem(kind.second, kind.first);
    }
    if (allowed(EntityLink::LangLink) && Project::instance()->isMultiLang())
        mKindList->addItem(tr("Change current language"), int(EntityLink::LangLink));
    // activated() answers to the user's choice and not to setCurrentIndex(), so loadLink() and
    // onModified() can move the list without running onChoiceChanged().
    connect(mKindList, QOverload<int>::of(&QComboBox::activated), this, &LinkWidget::onChoiceChanged);
    auto *kindRow = new QHBoxLayout;
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindRow->addWidget(mKindList);
    kindRow->addStretch();
    layout->addLayout(kindRow);

    mSecondary = new SecondaryLinkWidget(this, mKinds);
    // Written first, so that the link is up to date when the user hears modified().
    connect(mSecondary, &SecondaryLinkWidget::modified, this, &LinkWidget::onModified);
    connect(mSecondary, &SecondaryLinkWidget::modified, this, &LinkWidget::modified);
    connect(mSecondary, &SecondaryLinkWidget::modifiedHightPriority, this, &LinkWidget::modifiedHightPriority);
    connect(mSecondary, &SecondaryLinkWidget::modifiedLowPriority, this, &LinkWidget::modifiedLowPriority);
    layout->addWidget(mSecondary);

    auto *advancedLayout = new QVBoxLayout;
    mAdvancedButton = new Button(tr("Advanced"), this);
    advancedLayout->addWidget(mAdvancedButton, 0, Qt::AlignRight);
    layout->addLayout(advancedLayout);
    connect(mAdvancedButton, &QPushButton::clicked, this, &LinkWidget::editJsAction);
    updateAdvancedButton();
}

void LinkWidget::setLink(EntityLink *link)
{
    mLink = link;
    // Holds back this widget's own signals while the editors are filled, so listeners do not take
    // loading for an edit.
    const QSignalBlocker blocker(this);
    loadLink(link);
}

void LinkWidget::loadLink(EntityLink *link)
{
    if (!link || mWorking->equals(link))
        return;
    mWorking->copyFrom(link);
    // For a type that is not in the list findData() gives -1, which leaves the combo box without a
    // selection, while showKind() falls back to the first page.
    mKindList->setCurrentIndex(mKindList->findData(mWorking->type()));
    mSecondary->showKind(mWorking->type());
    BaseLinkWidget *editor = mSecondary->currentKindWidget();
    if (!editor) {
        SLLOG(LogProgrammingError) << QStringLiteral("LinkWidget::loadLink w==0");
    } else {
        editor->loadFromLink(mWorking);
    }
    updateAdvancedButton();
}

// The editor shown writes into the working copy, then the type is taken from its stack page. A
// null target still brings the working copy up to date, and the working copy is not copied onto
// itself.
void LinkWidget::writeLink(EntityLink *target)
{
    if (BaseLinkWidget *editor = mSecondary ? mSecondary->currentKindWidget() : nullptr)
        editor->saveToLink(mWorking);
    mWorking->setType(mSecondary ? mSecondary->currentKind() : 0);
    if (target && target != mWorking)
        target->copyFrom(mWorking);
}

void LinkWidget::setLocked(bool locked)
{
    setEnabled(!locked);
}

LineEditSLRC *LinkWidget::urlEdit() const
{
    auto *editor = mSecondary ? qobject_cast<WWW_Widget *>(mSecondary->kindWidget(EntityLink::UrlLink)) : nullptr;
    return editor ? editor->lineEdit() : nullptr;
}

void LinkWidget::onChoiceChanged(int index)
{
    const int kind = mKindList->itemData(index).toInt();
    // Only the type reaches the link here; the editor's content follows with its next change or
    // the next writeLink().
    if (mLink)
        mLink->setType(kind);
    mSecondary->showKind(kind);
    emit modified();
    emit modifiedHightPriority();
}

void LinkWidget::onModified()
{
    // With only page and file links allowed, choosing to do nothing shows the page editor, the
    // first page of the stack. The next edit there writes PageLink, and the list moves to that
    // entry.
    writeLink(mLink);
    // The kind editor shown decides the kind written; the list shows that kind.
    const int shown = mKindList ? mKindList->findData(mWorking->type()) : -1;
    if (shown >= 0)
        mKindList->setCurrentIndex(shown);
}

void LinkWidget::onTypeClicked(int kind)
{
    mSecondary->showKind(kind);
}

void LinkWidget::editJsAction()
{
    if (!mLink)
        return;
    AdvancedLinkDialog dialog(this, mLink->jsAction(), mLink->noFollowPointer());
    dialog.execThen([this] {
        // The dialog wrote into the edited link; the working copy follows, or the next change
        // of a kind editor would copy the older values back over it.
        if (mLink != mWorking) {
            mWorking->jsAction()->copyFrom(mLink->jsAction());
            mWorking->setNoFollow(mLink->noFollow());
        }
        emit modified();
        emit modifiedHightPriority();
        updateAdvancedButton();
    });
}

void LinkWidget::updateAdvancedButton()
{
    if (!mAdvancedButton || !mLink)
        return;
    // The leading star in the tooltip tells that the link already has a script.
    mAdvancedButton->setToolTip(mLink->jsAction()->isEmpty() ? tr("Set JS action")
                                                             : QStringLiteral("* ") + tr("Change JS action"));
    mAdvancedButton->show();
}

void LinkWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit sizeUpdated();
}
