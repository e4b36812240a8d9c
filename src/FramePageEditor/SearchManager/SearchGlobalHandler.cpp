#include "SearchGlobalHandler.h"

#include <QCoreApplication>
#include <QPointer>

SearchGlobalHandler::SearchGlobalHandler(QObject *parent)
    : QObject(parent)
{
}

SearchGlobalHandler *SearchGlobalHandler::instance()
{
    static QPointer<SearchGlobalHandler> shared;
    if (!shared)
        shared = new SearchGlobalHandler(QCoreApplication::instance());
    return shared;
}

bool SearchGlobalHandler::matchesItem(ItemGeneric *) const
{
    // No search results are held yet: nothing matches.
    return false;
}

void SearchGlobalHandler::reset()
{
    mText.clear();
    mMarking = false;
}

void SearchGlobalHandler::stopMarking()
{
    if (!mMarking)
        return;
    mMarking = false;
    emit modified();
}
