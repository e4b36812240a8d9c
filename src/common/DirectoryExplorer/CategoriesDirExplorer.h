#pragma once

#include "src/sitelune_global.h"

#include "CategoryDirExplorer.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

// The categories file of a template folder ("explorer.categories.xml"), read directly from its
// file, so the class is not registered by name.
class SITELUNE_EXPORT CategoriesDirExplorer : public MObject
{
    Q_OBJECT
public:
    explicit CategoriesDirExplorer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QList<CategoryDirExplorer *> categories() const { return mCategories.list(); }

private:
    MObjectContainer<CategoryDirExplorer> mCategories;
};
