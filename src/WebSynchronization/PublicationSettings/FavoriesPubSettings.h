#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "PublicationSettings_MObject.h"

#include <QList>
#include <QStringList>

// The favourite publication settings of older versions ("favorite_settings.xml"), read once
// to be moved into the connection wallet.
class SITELUNE_EXPORT FavoriesPubSettings : public MObject
{
    Q_OBJECT
public:
    explicit FavoriesPubSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // The distinct names, in no particular order.
    QStringList names() const;
    // Owned by the list.
    QList<PublicationSettings_MObject *> settingsList() const { return mSettings.list(); }
    MObjectContainer<PublicationSettings_MObject> &settings() { return mSettings; }

private:
    MObjectContainer<PublicationSettings_MObject> mSettings;
};
