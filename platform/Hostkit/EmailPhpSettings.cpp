/*
 * Keeps the mail header settings of one server and compares them for publication: ServerSettings
 * uses the inequality operator to tell whether the site's common PHP must be regenerated.
 */
#include "EmailPhpSettings.h"

#include "Serializable/SContext.h"

EmailPhpSettings::EmailPhpSettings()
    : Serializable(false)
{
}

EmailPhpSettings::~EmailPhpSettings() = default;

void EmailPhpSettings::sync()
{
    context()->sync(QStringLiteral("initialized"), mInitialized);
    context()->sync(QStringLiteral("email_variables"), mEmailVariables);
    context()->sync(QStringLiteral("additional_mail_header"), mAdditionnalMailHeader);
    context()->sync(QStringLiteral("php_mail_warning"), mPhpMailWarning);
}

void EmailPhpSettings::copy(const Serializable &other)
{
    if (const auto *settings = dynamic_cast<const EmailPhpSettings *>(&other))
        *this = *settings;
    else
        Serializable::copy(other);
}

void EmailPhpSettings::setDefaultConfig()
{
    // Replaces the whole list, so header lines set before are lost; the additional header text
    // stays.
    mEmailVariables = {
        VariableEmailPhpSettings(QStringLiteral("Reply-To"), QStringLiteral("[mail]")),
        VariableEmailPhpSettings(QStringLiteral("X-Mailer"), QStringLiteral("PHP")),
    };
    mInitialized = true;
}

bool EmailPhpSettings::operator==(const EmailPhpSettings &other) const
{
    // A field left out here could change without ServerSettings noticing. The two flags count too,
    // so a changed warning alone makes the settings differ.
    return mInitialized == other.mInitialized && mEmailVariables == other.mEmailVariables
        && mAdditionnalMailHeader == other.mAdditionnalMailHeader && mPhpMailWarning == other.mPhpMailWarning;
}

QString EmailPhpSettings::pattern_email()
{
    // An address needs a dot after its @, and a comma or semicolon makes the match fail, so a list
    // of addresses is refused.
    return QStringLiteral("/^[^@\\s;,<>\"]+@[^@\\s;,<>\"]+\\.[^@\\s;,<>\"]+$/");
}

QString EmailPhpSettings::slDefaultEmailTitle()
{
    return QStringLiteral("Message from your website");
}
