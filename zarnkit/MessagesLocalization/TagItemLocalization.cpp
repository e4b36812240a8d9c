/*
 * Registers an empty serializable class under an id that differs from its className, through a
 * static initializer.
 */
#include "TagItemLocalization.h"

const bool TagItemLocalization::sRegisteredForInstMap =
    Serializable::initClassId("TagLocalization", &TagItemLocalization::newInstance);

TagItemLocalization::TagItemLocalization()
    : Serializable(false)
{
}

TagItemLocalization::~TagItemLocalization() = default;

QString TagItemLocalization::className() const
{
    return QStringLiteral("TagItemLocalization");
}

QString TagItemLocalization::classNameForInstMap() const
{
    // Same text as the id given to initClassId; the two must change together.
    return QStringLiteral("TagLocalization");
}

bool TagItemLocalization::isPolyUse() const
{
    return true;
}

void TagItemLocalization::sync()
{
}

Serializable *TagItemLocalization::newInstance()
{
    return new TagItemLocalization;
}
