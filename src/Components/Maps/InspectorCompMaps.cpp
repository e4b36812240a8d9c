/*
 * Lets the user set a map's zone height and look up its address. enterDatas ties both controls to
 * the data of the current item. A height change then resizes the item, while the apply button runs
 * the search and, on success, shows the found address, reports one change and refreshes the item.
 * The search writes straight into the data object, so the address field has to be updated from it
 * afterwards.
 */
#include "InspectorCompMaps.h"

#include "DataCompMaps.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/createInfoLabel.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using BasicControls::PlainTextEdit;

InspectorCompMaps::InspectorCompMaps(QWidget *parent)
    : InspectorComponent(parent)
    , mHeight(new IntPropAccordingScreenLineEditWidget(this))
    , mAddress(new PlainTextEdit(this))
    , mApply(new Button(LocalisationTools::trQtMessages(LocalisationTools::MsgApply), this))
{
    // The height ends up as pixels in the page's CSS, and 0 would leave the map no room.
    mHeight->setRange(1, 999);
    mHeight->setDefaultValue(150);
    propertiesBox()->addTitledWidget(tr("Height of zone"), mHeight);
    connect(mHeight, &IntPropAccordingScreenLineEditWidget::modified, this, &InspectorCompMaps::recomputeSizeZone);

    auto *box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(5);
    box->addWidget(createInfoLabel(this, tr("Google recommend to use an API key (see website properties)")));
    auto *location = new QLabel(tr("mapsComp_location"), this);
    location->setContentsMargins(0, 0, 0, 0);
    location->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    box->addWidget(location);
    box->addWidget(mAddress);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    mApply->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    buttons->addWidget(mApply, 0, Qt::AlignHCenter | Qt::AlignTop);
    box->addLayout(buttons);
    contentLayout()->addLayout(box);
    connect(mApply, &Button::clicked, this, &InspectorCompMaps::onSearchAdress);

    connectControls({mHeight, mAddress});
}

void InspectorCompMaps::enterDatas()
{
    auto *data = dataAs<DataCompMaps>();
    if (!data)
        return;
    const PageLayoutScene *layoutScene = scene();
    // Without a layout scene, the height of screen 0 is the one edited.
    mHeight->setPropertyList({data->heightZone()}, layoutScene ? layoutScene->bScreen() : 0);
    // The field receives a pointer to the address inside the data object, not a copy of the text.
    mAddress->bindValue(data->addressValue());
}

void InspectorCompMaps::recomputeSizeZone()
{
    if (ItemComponent *component = item()) {
        // The item takes its new size first, so that the layout update going upwards works with
        // the new height.
        component->updateSize();
        component->updateLayoutUpwards();
    }
}

void InspectorCompMaps::onSearchAdress()
{
    auto *data = dataAs<DataCompMaps>();
    // Checking the item before the search lets the refresh at the end use it without another test.
    if (!data || !qobject_cast<ItemComponent *>(item()))
        return;
    const Project *project = Project::instance();
    QString message;
    const int result = data->searchAddress(mAddress->toPlainText(), CurrentPageManager::instance()->lang(),
                                           project ? project->googleApiKey() : QString(), &message);
    if (result == DataCompMaps::ServiceError) {
        MessageBoxZarn::warning(this, QString(), tr("Google Maps message:") + message, MessageBoxZarn::Ok);
        return;
    }
    // After -1, ParseError or NoResult the data is unchanged, so no change is reported and the
    // typed text stays in the field.
    if (result != DataCompMaps::Applied)
        return;
    // The found address replaces the typed one as a single change of the page.
    const QSignalBlocker quiet(mAddress);
    mAddress->setValue(data->address());
    // Emitted by hand because the blocker holds back the field's own signals until the method
    // returns.
    emit modified();
    item()->refreshContent();
}
