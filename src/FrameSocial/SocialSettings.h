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
    void setBarOnAllSite(bool on) { mBarOnAllSite = on; }
    int barIconSize() const { return mBarIconSize; }
    void setBarIconSize(int size) { mBarIconSize = size; }
    int barIconSpacing() const { return mBarIconSpacing; }
    void setBarIconSpacing(int spacing) { mBarIconSpacing = spacing; }
    // Bound by the social bar manager's form.
    QString *emailValue() { return &mEmail; }
    QString *defaultTitleEmailValue() { return &mDefaultTitleEmail; }
    bool *barOnAllSiteValue() { return &mBarOnAllSite; }
    int *barIconSizeValue() { return &mBarIconSize; }
    int *barIconSpacingValue() { return &mBarIconSpacing; }

    // The first entry of that network key, ignoring case; null when none.
    SocialBaseData *findByKey(const QString &key) const;
    // The entries in bar order: the priority networks first, then the others in list order.
    QList<SocialBaseData *> orderedEntries() const;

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
