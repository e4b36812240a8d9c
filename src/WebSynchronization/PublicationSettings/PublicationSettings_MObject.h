#pragma once

#include "src/sitelune_global.h"

#include "Hostkit/ServerSettings.h"
#include "MObject/MObject.h"

#include <QString>

class EmailSettings;
class FtpSettingsMObject;

// The publication record of the older "publication.xml" and favourites files; read only to
// be converted.
class SITELUNE_EXPORT PublicationSettings_MObject : public MObject
{
    Q_OBJECT
public:
    explicit PublicationSettings_MObject(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    QString associatedLang() const { return mAssociatedLang; }
    FtpSettingsMObject *ftpSettings() const { return mFtp; }
    EmailSettings *emailSettings() const { return mEmail; }
    bool ignoreServerTester() const { return mIgnoreServerTester; }
    bool isFirstPublication() const { return mFirstPublication; }

    // The server part; the name is left to the caller.
    ServerSettings toServerSettings() const;

private:
    QString mName;
    FtpSettingsMObject *mFtp;
    EmailSettings *mEmail;
    QString mAssociatedLang;
    // A record that lacks the flags is taken as never tested nor published.
    bool mIgnoreServerTester = false;
    bool mFirstPublication = true;
};
