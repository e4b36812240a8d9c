#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QSize>

class EntityRefImage;

// The two pictures of an image component: the one shown, and the one shown while the
// pointer is over it (none while its key is empty).
class SITELUNE_EXPORT BootstrapImageRef : public MObject
{
    Q_OBJECT
public:
    explicit BootstrapImageRef(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    EntityRefImage *normal() const { return mNormal; }
    EntityRefImage *over() const { return mOver; }
    bool hasOverImage() const;
    bool isEmpty() const;
    // Both pictures are published at most that size, the ratio given by the size itself.
    void setMaxSize(const QSize &size);

private:
    EntityRefImage *mNormal;
    EntityRefImage *mOver;
};
