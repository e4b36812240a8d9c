#pragma once

// A picture laid out in a half-width column at the end of a page, as a user places one: its
// published size follows the widest column that the project's screens give it.

#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"

inline DataCompImage *addHalfWidthPicture(Page *page, const QString &pictureKey)
{
    auto *container = new DataContainer;
    page->layout()->containerList().append(container);
    container->setParentGeneric(page->layout());
    DataRow *row = container->addRow();
    auto *image = new DataCompImage;
    row->elementList().append(image);
    image->setParentGeneric(row);
    image->blocBootstrapProperties()->setAllWeights(6);
    image->images()->normal()->setKey(pictureKey);
    // Stored with its identifiers, as the designer makes it: every run then writes the same ones.
    image->renewAllIdentifiers();
    return image;
}
