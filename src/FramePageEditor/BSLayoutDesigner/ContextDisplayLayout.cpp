/*
 * Passes the parent to QObject, which deletes children with their parent.
 */
#include "ContextDisplayLayout.h"

ContextDisplayLayout::ContextDisplayLayout(QObject *parent)
    : QObject(parent)
{
}
