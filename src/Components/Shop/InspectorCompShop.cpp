#include "InspectorCompShop.h"

bool InspectorCompShop::mShopUrlChecked = false;

bool InspectorCompShop::isShopUrlChecked()
{
    return mShopUrlChecked;
}

void InspectorCompShop::setShopUrlChecked(bool checked)
{
    mShopUrlChecked = checked;
}

void InspectorCompShop::resetShopUrlCheck()
{
    mShopUrlChecked = false;
}
