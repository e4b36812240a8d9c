#pragma once

#include "Hostkit/hostkit_global.h"

#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QStringList>

class QLabel;

// Shows a server's identity that could not be vouched for (an SFTP key seen for the first time,
// an FTPS certificate that does not verify) and asks whether to trust it. Accepted means trusted.
class HOSTKIT_EXPORT ServerTrustDialog : public DialogBase
{
    Q_OBJECT
public:
    ServerTrustDialog(QWidget *parent, const QString &title, const QString &intro, const QStringList &reasons,
                      const QString &keyType, const QString &fingerprint, const QString &advice);

    QString fingerprint() const;
    // Everything the dialog says, for tests and logs.
    QString shownText() const;

    // Both ask on the GUI thread, whichever thread calls them, and answer false where no
    // window can be shown.
    static bool askHostKey(const QString &host, const QString &keyType, const QString &fingerprint);
    static bool askCertificate(const QString &server, const QStringList &reasons, const QString &fingerprint);
    // Makes the transfer clients ask through this dialog, unless their caller answers already.
    static void installQuestions();

private:
    QList<QLabel *> mTexts;
    QLabel *mFingerprint;
    QString mFingerprintText;
};
