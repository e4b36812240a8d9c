#include "GalleryWidget.h"

#include "EntityRefGallery.h"
#include "src/Core/Entities/EntityLink.h"

#include <QLabel>
#include <QVBoxLayout>

GalleryWidget::GalleryWidget(QWidget *parent)
    : BaseLinkWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mLabel = new QLabel(this);
    mLabel->setMargin(5);
    mLabel->setWordWrap(true);
    layout->addWidget(mLabel);
    refresh();
}

void GalleryWidget::refresh()
{
    mLabel->setText(mKey.isEmpty() ? tr("No album selected !") : mKey);
}

void GalleryWidget::loadFromLink(EntityLink *link)
{
    auto *target = link ? qobject_cast<EntityRefGallery *>(link->target()) : nullptr;
    if (!target)
        return;
    mKey = target->key();
    refresh();
}

void GalleryWidget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    auto *target = new EntityRefGallery;
    target->setKey(mKey);
    target->setLinkToGallery(true);
    target->setSizeThumbs(-1);
    link->setTarget(target);
}

void GalleryWidget::clearEntry()
{
    mKey.clear();
    refresh();
}
