/*
 * Binds a set of property controls to the data of one selected component and passes their changes
 * on. A subclass fills the controls in enterDatas and, if needed, enterLangData; both run from
 * setItem. Changes come back through the shared synchronizer, which triggers onDatasModified and
 * the two outgoing signals. The layout editor supplies the scene and thus the language, so it has
 * to be set before setItem for the language data to be entered.
 */
#include "InspectorComponent.h"

#include "GenericPropertiesCompWidget.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponentWebView.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/common/Theme/GuiTheme.h"

#include <QVBoxLayout>

InspectorComponent::InspectorComponent(QWidget *parent)
    : QWidget(parent)
{
    // The item is rebuilt (modified() first) before the change is reported.
    connect(&mSynchronizer, &ControlSynchronizer::modifiedLowPriority, this, &InspectorComponent::modifiedLowPriority);
    connect(&mSynchronizer, &ControlSynchronizer::modifiedHightPriority, this, &InspectorComponent::modified);
    connect(&mSynchronizer, &ControlSynchronizer::modified, this, &InspectorComponent::onDatasModified);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(GuiTheme::marginsSection());
    mPropertiesBox = new GenericPropertiesCompWidget(this, &mSynchronizer);
    layout->addWidget(mPropertiesBox);
}

InspectorComponent::~InspectorComponent()
{
    // The controls go before the synchronizer they report to.
    delete mPropertiesBox;
    // Members are destroyed before the QWidget base deletes its children, so leftover controls
    // would otherwise outlive mSynchronizer. Only direct children are listed because each deletes
    // its own descendants; a recursive list would delete those twice.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// mItem is stored first because enterDatas reaches the data through dataComponent(). A null item
// only drops the pointer and leaves the controls as they are.
void InspectorComponent::setItem(ItemComponent *item)
{
    mItem = item;
    if (!item)
        return;
    mSynchronizer.setTopWidget(this);
    enterDatas();
    enterCurrentLangData();
}

void InspectorComponent::clearItem()
{
    mItem = nullptr;
}

void InspectorComponent::setLayoutEditor(PageLayoutEditor *editor)
{
    mLayoutEditor = editor;
}

void InspectorComponent::enterCurrentLangData()
{
    DataComponent *data = dataComponent();
    PageLayoutScene *layoutScene = scene();
    if (!data || !layoutScene)
        return;
    if (LocalizedData *langData = data->getOrCreateLangData(layoutScene->lang(), true))
        enterLangData(langData);
}

DataComponent *InspectorComponent::dataComponent() const
{
    return mItem ? mItem->dataComponent() : nullptr;
}

PageLayoutEditor *InspectorComponent::layoutEditor() const
{
    return mLayoutEditor;
}

GenericPropertiesCompWidget *InspectorComponent::propertiesBox() const
{
    return mPropertiesBox;
}

PageLayoutScene *InspectorComponent::scene() const
{
    return mLayoutEditor ? mLayoutEditor->scene() : nullptr;
}

QVBoxLayout *InspectorComponent::contentLayout() const
{
    return mPropertiesBox ? mPropertiesBox->contentLayout() : nullptr;
}

void InspectorComponent::addTitle(const QString &text)
{
    if (mPropertiesBox)
        mPropertiesBox->addTitle(text);
}

void InspectorComponent::connectControls(std::initializer_list<QObject *> controls)
{
    for (QObject *control : controls)
        mSynchronizer.connectControl(control);
}

// Returns -1 when the properties box no longer exists.
int InspectorComponent::addSpinBoxProperty(const QString &label, int *value, const QVariantMap &options)
{
    return mPropertiesBox ? mPropertiesBox->addSpinBoxProperty(label, value, options) : -1;
}

void InspectorComponent::enterLangData(LocalizedData *data)
{
    Q_UNUSED(data)
}

// The constructor's connection reaches overrides too, since the slot is virtual. This default acts
// on web view items only; a null item fails the cast and is ignored.
void InspectorComponent::onDatasModified()
{
    if (auto *webView = qobject_cast<ItemComponentWebView *>(mItem.data()))
        webView->rebuildHtml();
}

// The item's own size is refreshed before the layout above it, and the repaint is requested last.
void InspectorComponent::updateComponentInScene()
{
    if (!mItem)
        return;
    mItem->updateSize();
    mItem->updateLayoutUpwards();
    mItem->update();
}
