#include "CategoryDirExplorer.h"

MOBJECT_REGISTER(CategoryDirExplorer)

CategoryDirExplorer::CategoryDirExplorer(QObject *parent)
    : MObject(parent)
{
}

void CategoryDirExplorer::sync(MObjectContext *)
{
}
