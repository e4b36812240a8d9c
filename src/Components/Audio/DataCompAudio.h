#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class EntityRefFile;

// The audio component: an MP3 file of the project resources in an HTML player.
class SITELUNE_EXPORT DataCompAudio : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompAudio(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;

    // The player; the file's name is shortened in a preview run as the run publishes it.
    QString audioHtml(SynchronizationContext *context) const;
    EntityRefFile *file() const { return mFile; }

private:
    EntityRefFile *mFile;
};
