#pragma once

#include "src/sitelune_global.h"

#include "ImageTransformation.h"
#include "MObject/MObject.h"

class EntityRefImage;

// One published variant of a source image: its transformation and type, and the file name
// under which it is published.
class SITELUNE_EXPORT ImageSynchroEntry : public MObject
{
    Q_OBJECT
public:
    explicit ImageSynchroEntry(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    // Source key, transformation and type of the reference.
    void setFromRef(const EntityRefImage *reference);
    // The same text as the reference's entity key; empty without a source key.
    QString imageKey() const;

    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    QString publishFile() const { return mPublishFile; }
    void setPublishFile(const QString &file) { mPublishFile = file; }
    qint64 mod() const { return mMod; }
    void setMod(qint64 mod) { mMod = mod; }
    int type() const { return mType; }
    void setType(int type) { mType = type; }
    const ImageTransformation &transformation() const { return mTransformation; }
    ImageTransformation &transformation() { return mTransformation; }

private:
    ImageTransformation mTransformation;
    int mType = 0;
    QString mKey;
    QString mPublishFile;
    qint64 mMod = 0;
};
