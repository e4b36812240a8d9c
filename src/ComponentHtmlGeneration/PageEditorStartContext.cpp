/*
 * Resets every field to its default; data is dropped, not deleted.
 */
#include "PageEditorStartContext.h"

void PageEditorStartContext::clear()
{
    pageKey.clear();
    elementKey.clear();
    searchText.clear();
    kind = None;
    data = nullptr;
}
