#pragma once

#include "hostkit_global.h"

#include "Serializable/Serializable.h"
#include "VariableEmailPhpSettings.h"

#include <QList>
#include <QString>

// How the PHP of a published site writes the mails of its forms on one server: the header
// lines added to each mail and a free additional header text.
class HOSTKIT_EXPORT EmailPhpSettings : public Serializable
{
public:
    EmailPhpSettings();
    EmailPhpSettings(const EmailPhpSettings &other) = default;
    EmailPhpSettings &operator=(const EmailPhpSettings &other) = default;
    ~EmailPhpSettings() override;

    void sync() override;
    void copy(const Serializable &other) override;

    bool isInitialized() const { return mInitialized; }
    void setInitialized(bool initialized) { mInitialized = initialized; }

    QList<VariableEmailPhpSettings> emailVariables() const { return mEmailVariables; }
    void setEmailVariables(const QList<VariableEmailPhpSettings> &variables) { mEmailVariables = variables; }

    QString additionnalMailHeader() const { return mAdditionnalMailHeader; }
    void setAdditionnalMailHeader(const QString &header) { mAdditionnalMailHeader = header; }

    // The server's PHP mail() was found unreliable: the user was told to use SMTP.
    bool phpMailWarning() const { return mPhpMailWarning; }
    void setPhpMailWarning(bool warning) { mPhpMailWarning = warning; }

    // The default header lines; marks the settings initialised.
    void setDefaultConfig();

    bool operator==(const EmailPhpSettings &other) const;
    bool operator!=(const EmailPhpSettings &other) const { return !(*this == other); }

    // PCRE pattern of one e-mail address, for the site's PHP.
    static QString pattern_email();
    // The title of a mail when the project gives none.
    static QString slDefaultEmailTitle();

private:
    bool mInitialized = false;
    QList<VariableEmailPhpSettings> mEmailVariables;
    QString mAdditionnalMailHeader;
    bool mPhpMailWarning = false;
};
