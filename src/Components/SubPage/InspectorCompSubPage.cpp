/*
 * Shows which page the component includes and lets the user pick another one. A new choice goes
 * into the data first, then the item on the scene rebuilds its embedded page from that data, and
 * only then does the modified signal go out and the label change.
 */
#include "InspectorCompSubPage.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "DataCompSubPage.h"
#include "ItemCompSubPage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/commonControlsSL/Link/PageDialog.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

InspectorCompSubPage::InspectorCompSubPage(QWidget *parent)
    : InspectorComponent(parent)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    mSelect = new Button(tr("Select a sub page"), this);
    row->addWidget(mSelect);
    row->addStretch();
    contentLayout()->addLayout(row);
    mLabel = new QLabel(this);
    mLabel->setMargin(10);
    contentLayout()->addWidget(mLabel);
    connect(mSelect, &Button::clicked, this, &InspectorCompSubPage::selectPage);
}

void InspectorCompSubPage::enterDatas()
{
    refreshLabel();
}

void InspectorCompSubPage::refreshLabel()
{
    auto *data = dataAs<DataCompSubPage>();
    const QString key = data ? data->subPageKey() : QString();
    if (key.isEmpty()) {
        mLabel->setText(tr("No sub page selected !"));
        return;
    }
    // The panel supplies the display name; without a panel, or when it has no name for the page,
    // the key itself is shown.
    auto *panel = qobject_cast<PagePanel *>(GuiObjectHandler::instance()->pagePanel());
    const QString name = panel ? panel->pageDisplayName(key) : QString();
    mLabel->setText(name.isEmpty() ? key : name);
}

void InspectorCompSubPage::selectPage()
{
    auto *data = dataAs<DataCompSubPage>();
    if (!data)
        return;
    PageDialog dialog(this, 2, CurrentPageManager::instance()->currentPageKey());
    dialog.setWindowTitle(mSelect->text());
    dialog.setCurrentKey(data->subPageKey());
    dialog.execThen([this, data, &dialog] {
        // The page it includes already: nothing changes.
        if (dialog.selectedKey() == data->subPageKey())
            return;
        data->setSubPageKey(dialog.selectedKey());
        // loadSubPage reads the key from the data, so the key must be set before this call. Its
        // result can be ignored: on failure the item has already dropped the former page and stays
        // a placeholder.
        if (auto *subPageItem = qobject_cast<ItemCompSubPage *>(item())) {
            subPageItem->loadSubPage(data);
            subPageItem->refreshComponent();
            // The new content can have another height than the old, so the parent lays out its
            // children again.
            if (ItemGeneric *row = subPageItem->parentGeneric())
                row->layoutChildren();
            subPageItem->update();
        }
        emit modified();
        refreshLabel();
    });
}
