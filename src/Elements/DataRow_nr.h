#pragma once

#include "src/sitelune_global.h"

#include "DataRowCommon_nr.h"

class IntPropertyAccordingScreen;

// A row's screen-independent part: its Bootstrap record and the spacing between its blocs.
class SITELUNE_EXPORT DataRow_nr : public DataRowCommon_nr
{
    Q_OBJECT
public:
    explicit DataRow_nr(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    int screenValue(int screen) const override;

    IntPropertyAccordingScreen *horizontalSpacing() const { return mHSpacing; }

private:
    IntPropertyAccordingScreen *mHSpacing;
};
