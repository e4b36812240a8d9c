#pragma once

#include "src/sitelune_global.h"

#include "Hostkit/EmailPhpSettings.h"
#include "MObject/MObject.h"

#include <QString>

class EntityMail;

// The e-mail settings of contact forms in the older publication records: the default
// recipient and the default title of the mails.
class SITELUNE_EXPORT EmailSettings : public MObject
{
    Q_OBJECT
public:
    explicit EmailSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    EntityMail *defaultEmail() const { return mDefaultEmail; }
    // The address of the default recipient.
    QString defaultEmailAddress() const;
    QString defaultTitleEmail() const { return mDefaultTitleEmail; }
    void setDefaultTitleEmail(const QString &title) { mDefaultTitleEmail = title; }

    // The PHP e-mail settings of a server, with the default header lines.
    EmailPhpSettings toEmailPhpSettings() const;

private:
    EntityMail *mDefaultEmail;
    QString mDefaultTitleEmail;
};
