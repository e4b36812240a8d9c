#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// A layout value stored once for all screens (global) and once for each screen xs, sm, md
// and lg, with a flag that says which applies. Screens are codes 0..3; -1 means none.
class SITELUNE_EXPORT CommonPropertyAccordingToScreen : public MObject
{
    Q_OBJECT
public:
    explicit CommonPropertyAccordingToScreen(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // Kept empty: a per-screen copy (target, source) that these properties ignore.
    virtual void emptyHook(qint32 target, qint32 source);
    // The values of the screen become the global values; nothing for screen -1.
    virtual void useScreenAsGlobal(int screen) = 0;
    // Every screen takes a copy of the global values.
    virtual void spreadGlobal() = 0;

    bool isGlobal() const { return mIsGlobal; }
    void setGlobal(bool global) { mIsGlobal = global; }

protected:
    static bool isScreen(int screen) { return screen >= 0 && screen <= 3; }

    bool mIsGlobal = true;
};
