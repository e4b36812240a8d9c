#pragma once

#include "src/sitelune_global.h"

#include "Hostkit/EmailPhpSettings.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QString>

class EntityMail;
class EmailVariableSettings;

// The e-mail part of a publication server's settings: the header variables and additional
// header of the site's mails, the PHP mail warning flag, and the older default recipient and
// title of the mails.
class SITELUNE_EXPORT EmailSettings : public MObject
{
    Q_OBJECT
public:
    explicit EmailSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool isInitializedByUser() const { return mInitializedByUser; }
    void setInitializedByUser(bool initialized) { mInitializedByUser = initialized; }
    QList<EmailVariableSettings *> variableList() const;
    // Takes ownership.
    void appendVariable(EmailVariableSettings *variable);
    void clearVariables();
    QString additionnalMailHeader() const { return mAdditionnalMailHeader; }
    void setAdditionnalMailHeader(const QString &header) { mAdditionnalMailHeader = header; }
    bool disablePhpMailWarning() const { return mDisablePhpMailWarning; }
    void setDisablePhpMailWarning(bool disable) { mDisablePhpMailWarning = disable; }

    EntityMail *defaultEmail() const { return mDefaultEmail; }
    // The address of the default recipient.
    QString defaultEmailAddress() const;
    QString defaultTitleEmail() const { return mDefaultTitleEmail; }
    void setDefaultTitleEmail(const QString &title) { mDefaultTitleEmail = title; }

    // The PHP e-mail settings of a server: the variables in order, the additional header and
    // the warning flag. The default recipient and title are not part of them.
    EmailPhpSettings toEmailPhpSettings() const;

private:
    bool mInitializedByUser = false;
    MObjectContainer<MObject> mEmailVariables;
    QString mAdditionnalMailHeader;
    bool mDisablePhpMailWarning = false;
    QString mDefaultTitleEmail;
    EntityMail *mDefaultEmail;
};
