/*
 * Answers from SERIALIZABLE_WITH_MOBJECT as set when this source is compiled, whatever callers
 * define.
 */
#include "SerializableBuild.h"

QString SerializableBuild::name()
{
    return hasObjectModel() ? QStringLiteral("Modelcore") : QStringLiteral("Serializable");
}

bool SerializableBuild::hasObjectModel()
{
#ifdef SERIALIZABLE_WITH_MOBJECT
    return true;
#else
    return false;
#endif
}
