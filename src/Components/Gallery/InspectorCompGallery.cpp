/*
 * Builds the panel that edits a gallery component and ties its controls to the data of the
 * component being inspected. The constructor creates the controls without any data; enterDatas
 * then points them at the current component and may run again for another one. Columns, spacing
 * and the thumbnail flag are bound to the data's own properties, while the photos are edited in a
 * separate dialog. The modified signal is what makes the layout item refresh, through the
 * connection made in enterDatas.
 */
#include "InspectorCompGallery.h"

#include "DataCompGallery.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Elements/BasicProperties/widgetsCommon/StringPropAccordingToScreenWidget.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryEditionDialog.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QVBoxLayout>

using BasicControls::CheckBox;

InspectorCompGallery::InspectorCompGallery(QWidget *parent)
    : InspectorComponent(parent)
{
    mEdit = new Button(tr("Edit images of gallery"), this);
    mEdit->setIcon(QIcon(QStringLiteral(":/BasicControls/action_edit.png")));
    mEdit->setIconSize(QSize(24, 24));
    contentLayout()->addWidget(mEdit, 0, Qt::AlignLeft);
    connect(mEdit, &QPushButton::clicked, this, &InspectorCompGallery::editImages);
    contentLayout()->addSpacing(10);

    mColumns = new StringPropAccordingToScreenWidget(this);
    for (int count : {1, 2, 3, 4, 6, 12})
        mColumns->comboBox()->addItem(QString::number(count), count);
    propertiesBox()->addSection(tr("Columns count"), mColumns);
    mHideThumbs = new CheckBox(this);
    propertiesBox()->addPropertyRow(tr("Hide thumbs"), mHideThumbs);
    connectControls({mColumns, mHideThumbs});
}

DataCompGallery *InspectorCompGallery::galleryData() const
{
    return dataAs<DataCompGallery>();
}

void InspectorCompGallery::enterDatas()
{
    DataCompGallery *data = galleryData();
    if (!data)
        return;
    // This method can run repeatedly for the same item. Without the unique connection, each run
    // would add one more refresh for every later modification.
    if (ItemComponent *component = item())
        connect(this, &InspectorComponent::modified, component, &ItemComponent::refreshComponent, Qt::UniqueConnection);
    // Only divisors of 12 are offered: other counts read from a page are rounded to them.
    IntPropertyAccordingScreen *columns = data->columnCountProperty();
    // The reference returned by value() lets the rounding change the component's data itself, not
    // just what is displayed. It has to happen before setProperty, because the combo box has
    // entries for 1, 2, 3, 4, 6 and 12 alone.
    for (int screen = -1; screen <= 3; ++screen) {
        int &count = columns->value(screen, 0);
        count = DataCompGallery::roundedColumnCount(count);
    }
    mColumns->setProperty(columns, PageLayoutScene::currentScreen());
    // The row is made once; entering the data again points its editor at the data shown.
    if (mSpacingRow < 0) {
        mSpacingRow = propertiesBox()->addIntScreenProperty(tr("Spacing"), data->spacingProperty(),
                                                            {{QStringLiteral("minimum"), 0},
                                                             {QStringLiteral("maximum"), 30},
                                                             {QStringLiteral("screen"), PageLayoutScene::currentScreen()},
                                                             {QStringLiteral("default"), 5}});
    } else if (QWidget *row = propertiesBox()->rows().value(mSpacingRow)) {
        // Only the row's index is kept, so the editor is looked up inside the row before it is
        // given the new data.
        if (auto *editor = row->findChild<IntPropAccordingScreenLineEditWidget *>())
            editor->setPropertyList({data->spacingProperty()}, PageLayoutScene::currentScreen());
    }
    // The check box is handed a reference to a field of this data object, so it must be bound
    // again whenever other data is entered.
    mHideThumbs->bindValue(&data->noIndicatorRef());
}

void InspectorCompGallery::onGalleryPropertiesModified()
{
    if (DataCompGallery *data = galleryData())
        data->gallery()->raiseModThumbs();
    emit modified();
}

void InspectorCompGallery::editImages()
{
    DataCompGallery *data = galleryData();
    if (!data)
        return;
    GalleryEditionDialog dialog(this, data->gallery(), GalleryEditionWidget::AlbumComponentContext);
    dialog.execThen([this, data] {
        // Other components in the layout may show the same album, so the refresh goes by the
        // album's key and not just to this item. The modified signal then reports the change for
        // the inspected component.
        if (PageLayoutScene *layoutScene = scene())
            layoutScene->refreshComponentsUsing("EntityRefGallery", data->gallery()->key());
        emit modified();
    });
}
