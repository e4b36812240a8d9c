#include "SContext.h"

#ifdef SERIALIZABLE_WITH_MOBJECT
#include "MObject/MObject.h"
#endif

// The member kind that stores a whole MObject dump as its "val" text. It belongs to the object
// model, which only Modelcore carries; the Serializable build refuses it.
void SContext::memberFromToString(MObject &value, QString &text)
{
#ifdef SERIALIZABLE_WITH_MOBJECT
    const QString dumpRoot = QStringLiteral("dump");
    if (mMode == Write) {
        bool written = false;
        text = value.toString(dumpRoot, true, true, &written);
        mValueUnwritten = mValueUnwritten || !written;
    } else if (mMode == Read)
        value.fromString(text, dumpRoot);
#else
    Q_UNUSED(value)
    Q_UNUSED(text)
    if (mMode == Explore)
        return;
    SLLOG(LogProgrammingError) << QStringLiteral("MObject members need the object model (Modelcore)");
#endif
}
