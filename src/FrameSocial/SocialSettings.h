#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "SocialBaseData.h"

#include <QList>
#include <QString>

class EntityRefImage;

// The site's contact address and default e-mail title, and the social bar: its entries in
// display order and where and how it is shown.
class SITELUNE_EXPORT SocialSettings : public MObject
{
    Q_OBJECT
public:
    explicit SocialSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString email() const { return mEmail; }
    void setEmail(const QString &email) { mEmail = email; }
    QString defaultTitleEmail() const { return mDefaultTitleEmail; }
    void setDefaultTitleEmail(const QString &title) { mDefaultTitleEmail = title; }
    MObjectContainer<SocialBaseData> &components() { return mComponents; }
    bool barOnAllSite() const { return mBarOnAllSite; }
    int barIconSize() const { return mBarIconSize; }
    int barIconSpacing() const { return mBarIconSpacing; }

    // The icon reference of every entry, in list order.
    QList<EntityRefImage *> imageRefs() const;

private:
    QString mEmail;
    QString mDefaultTitleEmail;
    MObjectContainer<SocialBaseData> mComponents;
    bool mBarOnAllSite = false;
    int mBarIconSize = 40;
    int mBarIconSpacing = 0;
};
