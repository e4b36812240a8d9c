#pragma once

#include "src/sitelune_global.h"

class QFileInfo;
class QStandardItem;

// Fills an item of the template directory model from one entry of the folder (a template folder
// or a description file): it sets the name, title, listing flag and categories roles and
// answers whether the item is to be listed.
class SITELUNE_EXPORT DirectoryItemFiller
{
public:
    virtual ~DirectoryItemFiller() = default;
    virtual bool fillItem(QStandardItem *item, const QFileInfo &entry, int kind) = 0;
};
