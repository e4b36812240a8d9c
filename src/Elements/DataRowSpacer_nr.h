/*
 * Declares the data behind a spacer row, extending the shared row record with a height whose
 * per-screen value is what screenValue reports.
 */
#pragma once

#include "src/sitelune_global.h"

#include "DataRowCommon_nr.h"

class IntPropertyAccordingScreen;

// A spacer row's screen-independent part: its Bootstrap record and its height.
class SITELUNE_EXPORT DataRowSpacer_nr : public DataRowCommon_nr
{
    Q_OBJECT
public:
    explicit DataRowSpacer_nr(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    int screenValue(int screen) const override;

    IntPropertyAccordingScreen *spacerHeight() const { return mSpacerHeight; }

private:
    // Created in the constructor and not replaced by sync or copyDirect here, which work on the
    // object it points to.
    IntPropertyAccordingScreen *mSpacerHeight;
};
