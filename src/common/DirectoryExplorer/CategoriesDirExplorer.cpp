#include "CategoriesDirExplorer.h"

#include "MObject/MObjectContext.h"

CategoriesDirExplorer::CategoriesDirExplorer(QObject *parent)
    : MObject(parent)
{
}

void CategoriesDirExplorer::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("categories"), mCategories);
}
