#pragma once

#include "src/sitelune_global.h"

#include "SocialBaseData.h"

#include <QString>

class EntityRefImage;

// One network button of the social bar: its network code, the address it opens and an
// optional icon chosen among the project's images.
class SITELUNE_EXPORT SocialGenericData : public SocialBaseData
{
    Q_OBJECT
public:
    explicit SocialGenericData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    int type() const { return mType; }
    // Also replaces the link by the network's default link.
    void setType(int code);
    QString link() const { return mLink; }
    void setLink(const QString &link) { mLink = link; }
    QString *linkValue() { return &mLink; }
    // An empty key stands for the network's built-in icon.
    EntityRefImage *image() const { return mImage; }

private:
    int mType = 0;
    QString mLink;
    EntityRefImage *mImage;
};
