/*
 * Draws the audio component in the layout designer and links it to its data and inspector. A
 * double click runs through doubleClick and editAudio to the inspector's own file picker, so the
 * item changes no data itself.
 */
#include "ItemCompAudio.h"

#include "DataCompAudio.h"
#include "InspectorCompAudio.h"
#include "src/Core/Entities/EntityRefFile.h"

#include <QFileInfo>

ItemCompAudio::ItemCompAudio(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompAudio::newData() const
{
    return new DataCompAudio;
}

InspectorComponent *ItemCompAudio::newInspector() const
{
    return new InspectorCompAudio;
}

DataCompAudio *ItemCompAudio::audioData() const
{
    return dataAs<DataCompAudio>();
}

void ItemCompAudio::layoutChildren()
{
    ItemComponent::layoutChildren();
    updateSize();
}

void ItemCompAudio::paintContent(QPainter *painter, const QString &)
{
    const QRectF rect = contentRect();
    if (!rect.isValid()) {
        paintInvalidContent(painter, localRect());
        return;
    }
    const DataCompAudio *data = audioData();
    // Missing data and an empty key paint alike.
    const QString key = data ? data->file()->key() : QString();
    paintPlaceholder(painter, rect, !key.isEmpty(), QFileInfo(key).fileName());
}

void ItemCompAudio::onDoubleClicked()
{
    doubleClick();
}

void ItemCompAudio::doubleClick()
{
    editAudio();
}

void ItemCompAudio::editAudio()
{
    // Does nothing when the inspector is absent or of another type.
    if (auto *inspector = qobject_cast<InspectorCompAudio *>(inspectorComponent()))
        inspector->onSelectFile();
}
