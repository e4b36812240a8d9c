#include "PageEditorStartContext.h"

void PageEditorStartContext::clear()
{
    pageKey.clear();
    elementKey.clear();
    data = nullptr;
}
