#include "DataCompText.h"

#include "ItemCompText.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/Localized/LocalizedDataText.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompText)

DataCompText::DataCompText(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
    , mInternalMargin(new ComponentMargin(this))
    , mBackground(new ComponentBackground(this))
    , mBorder(new ComponentBorder(this))
{
}

ItemGeneric *DataCompText::newItem()
{
    return new ItemCompText;
}

QString DataCompText::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Text");
}

LocalizedData *DataCompText::newLangData() const
{
    return new LocalizedDataText;
}

void DataCompText::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
    context->sync(QStringLiteral("internal_margin"), mInternalMargin);
    context->sync(QStringLiteral("background"), mBackground);
    context->sync(QStringLiteral("border"), mBorder);
}
