#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageTransformation.h"

#include <QSize>

class Project;

// A reference to an image of the project's resources (the key is its path below the
// resources folder), with the way it is published and a kind given by its owner.
class SITELUNE_EXPORT EntityRefImage : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityRefImage(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    QString entityKey() const override;

    // "key#signature#type"; empty for an empty key.
    static QString imageKey(const QString &key, const ImageTransformation &transformation, int type);

    // The source file; an empty reference is missing without looking at the disk.
    QString filePath(const Project *project) const;
    bool fileExists(const Project *project) const;
    QSize imageSize(const Project *project) const;

    // A maximum size that ignores the ratio.
    void setFixedSize(const QSize &size);

    ImageTransformation &transformation() { return mTransformation; }
    const ImageTransformation &transformation() const { return mTransformation; }
    int type() const { return mType; }
    void setType(int type) { mType = type; }

private:
    ImageTransformation mTransformation;
    int mType = 0;
};
