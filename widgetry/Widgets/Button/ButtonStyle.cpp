#include "ButtonStyle.h"

void ButtonStyle::setPadding(int padding)
{
    mPaddingHorizontal = padding;
    mPaddingVertical = padding;
}
