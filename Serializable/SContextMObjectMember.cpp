#include "SContext.h"

// The member kind that stores a whole MObject dump as its "val" text. It belongs to the object
// model, which only Modelcore carries; until the object model is compiled in, both builds
// refuse it, and the Serializable build always will.
void SContext::memberFromToString(MObject &value, QString &text)
{
    Q_UNUSED(value)
    Q_UNUSED(text)
    if (mMode == Explore)
        return;
    SLLOG(LogProgrammingError) << QStringLiteral("MObject members need the object model (Modelcore)");
}
