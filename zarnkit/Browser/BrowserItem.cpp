/*
 * Keeps the given path as it is, without checking it.
 */
#include "BrowserItem.h"

BrowserItem::BrowserItem(const QString &program)
    : mProgram(program)
{
}
