/*
 * Ties one check box to the indexed value of the item's text data and keeps the localized text it
 * was last given for langText().
 */
#include "InspectorCompText.h"

#include "DataCompText.h"
#include "ItemCompText.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/common/BasicControls/CheckBox.h"

#include <QLabel>
#include <QVBoxLayout>

using BasicControls::CheckBox;

InspectorCompText::InspectorCompText(QWidget *parent)
    : InspectorComponent(parent)
{
    auto *label = new QLabel(tr("Index text for serach engine"), this);
    label->setWordWrap(true);
    contentLayout()->addWidget(label);
    mIndexCheck = new CheckBox(tr("Indexation enabled"), this);
    contentLayout()->addWidget(mIndexCheck);
    synchronizer()->connectControl(mIndexCheck);
}

void InspectorCompText::enterDatas()
{
    auto *textItem = qobject_cast<ItemCompText *>(item());
    DataCompText *data = textItem ? textItem->textData() : nullptr;
    if (!data)
        return;
    const CurrentPageManager *pages = CurrentPageManager::instance();
    const Page *page = pages ? pages->currentPage() : nullptr;
    // Without a current page the inspector stays usable. On a sub page the method returns before
    // binding, so the check box is not tied to this item's data.
    if (page && page->isSubPage()) {
        setEnabled(false);
        return;
    }
    // Lifts the disabled state that an earlier visit to a sub page leaves behind.
    setEnabled(true);
    mIndexCheck->bindValue(data->indexedValue(), synchronizer());
}

void InspectorCompText::enterLangData(LocalizedData *data)
{
    // Data of another type, or null, clears the pointer.
    mLangText = qobject_cast<LocalizedDataText *>(data);
}
