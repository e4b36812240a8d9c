/*
 * Lets the user pick a page of the site as a link's target, with a new-window option and an anchor
 * within that page. mPage holds the chosen key and is shared with the label. Whenever the key
 * changes, updatePageButton() renews the texts and the visibility of the options, and
 * fillAnchors() rebuilds the anchor list, since anchors belong to one page. Loading selects the
 * link's anchor after that rebuild, and saving writes everything to a new target object.
 */
#include "PageWidget.h"

#include "LabelEntityRef.h"
#include "LinkWidget.h"
#include "PageDialog.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/Components/Anchor/DataCompAnchor.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/GuiObjectHandler.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Controls/Label.h"

#include <QVBoxLayout>

using BasicControls::CheckBox;

namespace {

// The anchors of a page, from the open scene when it is the page being edited, so that anchors
// not saved yet count.
QMap<QString, QString> anchorsOfPage(const QString &key)
{
    Project *project = Project::instance();
    if (key.isEmpty())
        return {};
    PageLayoutEditor *editor = GuiObjectHandler::instance()->layoutEditor();
    // The open scene is used only if its page is the one asked for; any other page is opened by
    // key further down.
    if (editor && key == CurrentPageManager::instance()->currentPageKey()) {
        QList<DataComponent *> components;
        const QList<ItemComponent *> items = editor->scene()->componentItems();
        for (ItemComponent *item : items) {
            // Items without a data component are left out, so the list passed on holds no null
            // pointers.
            if (item->dataComponent())
                components << item->dataComponent();
        }
        return DataCompAnchor::anchorsOfComponents(project, components);
    }
    Page page;
    // A page that cannot be opened counts as having no anchors, so fillAnchors() still offers its
    // fixed entries.
    if (!page.openByKey(project, key))
        return {};
    return DataCompAnchor::anchorsOfComponents(project, page.components());
}

} // namespace

PageWidget::PageWidget(QWidget *parent)
    : BaseLinkWidget(parent)
    , mPage(new EntityRefPage(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mPageButton = new Button(this);
    mPageButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(mPageButton);
    connect(mPageButton, &QPushButton::clicked, this, &PageWidget::onSelectPage);
    mLabel = new LabelEntityRef(this, mPage);
    layout->addWidget(mLabel);

    mOptions = new QWidget(this);
    auto *options = new QVBoxLayout(mOptions);
    options->setContentsMargins(0, 0, 0, 0);
    mNewWindow = new CheckBox(newWindowText(), mOptions);
    options->addWidget(mNewWindow);
    auto *anchorLayout = new QVBoxLayout;
    anchorLayout->addWidget(new Label(LinkWidget::tr("Define a target anchor"), mOptions));
    mAnchors = new ComboBox(mOptions);
    mAnchors->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    anchorLayout->addWidget(mAnchors);
    options->addLayout(anchorLayout);
    layout->addWidget(mOptions);

    connect(mNewWindow, &CheckBox::modified, this, &PageWidget::onOptionModified);
    connect(mAnchors, &ComboBox::modified, this, &PageWidget::onOptionModified);
    // Both calls need the controls created above; with no page chosen yet they hide the options
    // and leave the three fixed anchor entries.
    updatePageButton();
    fillAnchors();
}

QString PageWidget::pageKey() const
{
    return mPage->key();
}

void PageWidget::setPageKey(const QString &key)
{
    mPage->setKey(key);
    updatePageButton();
    fillAnchors();
}

void PageWidget::onOptionModified()
{
    // modified() goes first because LinkWidget writes the link on it, so listeners to the second
    // signal find the link updated.
    emit modified();
    emit modifiedHightPriority();
}

void PageWidget::updatePageButton()
{
    const bool chosen = !mPage->key().isEmpty();
    mPageButton->setText(chosen ? LinkWidget::tr("Change page") : LinkWidget::tr("Choose a page") + QStringLiteral("..."));
    mLabel->refresh();
    // The new-window box and the anchor list mean nothing without a page, so they appear together
    // once one is chosen.
    mOptions->setVisible(chosen);
}

void PageWidget::onSelectPage()
{
    PageDialog dialog(this, 1, QString());
    dialog.setCurrentKey(mPage->key());
    // The callback uses the local dialog by reference and so must run before that dialog is
    // destroyed.
    dialog.execThen([this, &dialog] {
        // The page it links to already: nothing changes.
        if (dialog.selectedKey() == mPage->key())
            return;
        mPage->setKey(dialog.selectedKey());
        updatePageButton();
        fillAnchors();
        emit modified();
        emit modifiedHightPriority();
    });
}

void PageWidget::fillAnchors()
{
    // Read before clear(), which would lose it. The anchor is looked up again after the refill, so
    // one that the new page also has stays selected: with "top" selected before, findData() gives
    // 1 and the selection returns there.
    const QString current = mAnchors->currentData().toString();
    mAnchors->clear();
    mAnchors->addItem(QStringLiteral("---"), QString());
    mAnchors->addItem(LinkWidget::tr("Top of the page"), QStringLiteral("top"));
    const QMap<QString, QString> anchors = anchorsOfPage(mPage->key());
    // The label shown is the map's value and the data stored is its key. QMap iterates in key
    // order, so the page's anchors are listed by key and not by label, between the top and bottom
    // entries.
    for (auto it = anchors.cbegin(); it != anchors.cend(); ++it)
        mAnchors->addItem(it.value(), it.key());
    mAnchors->addItem(LinkWidget::tr("Bottom of the page"), QStringLiteral("bottom"));
    const int index = mAnchors->findData(current);
    if (index >= 0)
        mAnchors->setCurrentIndex(index);
}

void PageWidget::loadFromLink(EntityLink *link)
{
    auto *target = link ? qobject_cast<EntityRefPage *>(link->target()) : nullptr;
    if (!target)
        return;
    // The order matters: the key decides which anchors are listed, and the link's anchor can be
    // found only once the list is filled.
    mPage->setKey(target->key());
    mNewWindow->setChecked(target->openInNewWindow(), true);
    updatePageButton();
    fillAnchors();
    const int index = mAnchors->findData(target->anchor());
    // An anchor that the page no longer has falls back to the first entry, "---". If the link
    // names "contact" and that anchor is gone, findData() gives -1 and index 0 is selected.
    mAnchors->setCurrentIndex(index >= 0 ? index : 0);
}

void PageWidget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    auto *target = new EntityRefPage;
    target->setKey(mPage->key());
    target->setOpenInNewWindow(mNewWindow->isChecked());
    // Saves the entry's data, not its translated label, so the stored anchor does not depend on
    // the interface language.
    target->setAnchor(mAnchors->currentData().toString());
    link->setTarget(target);
}

void PageWidget::clearEntry()
{
    mPage->setKey(QString());
    // With the key now empty the options are hidden, and the refill drops the anchors of the
    // former page.
    updatePageButton();
    fillAnchors();
    mNewWindow->setChecked(false, true);
}
