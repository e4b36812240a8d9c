#pragma once

#include "src/sitelune_global.h"

// The shop inspector's record that the shop address has been checked in this run. The page
// editor clears it when it comes back on top, so that the address is checked again the next
// time the inspector needs it.
class SITELUNE_EXPORT InspectorCompShop
{
public:
    static bool isShopUrlChecked();
    static void setShopUrlChecked(bool checked);
    static void resetShopUrlCheck();

private:
    static bool mShopUrlChecked;
};
