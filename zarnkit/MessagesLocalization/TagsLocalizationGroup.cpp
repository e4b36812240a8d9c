/*
 * Implements a serializable type whose sync reads and writes nothing.
 */
#include "TagsLocalizationGroup.h"

TagsLocalizationGroup::TagsLocalizationGroup()
    : Serializable(false)
{
}

TagsLocalizationGroup::~TagsLocalizationGroup() = default;

void TagsLocalizationGroup::sync()
{
}
