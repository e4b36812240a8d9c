/*
 * Puts the question of trusting a server to the user on behalf of a transfer that may run on
 * another thread. installQuestions() registers the two ask functions with FTPCurl; each one wraps
 * the building and running of a dialog in a function that askOnGuiThread() passes to the GUI
 * thread, and returns the answer to the caller. Only an accepted dialog counts as trust:
 * cancelling, or having no GUI application, gives false.
 */
#include "ServerTrustDialog.h"

#include "fetchwire/FTP/FTPCurl.h"
#include "platform/log/Log.h"
#include "zarncommon/Threads/WorkerQuestion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace {

// A worker thread waits for the answer while the GUI thread shows the dialog. A worker asked
// to stop meanwhile (its dialog or window closed) takes it as refused.
bool askOnGuiThread(const std::function<bool()> &question)
{
    // The cast also fails for a null instance, so a console program and a call made without an
    // application object are both refused instead of waiting for an answer.
    QCoreApplication *application = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(application)) {
        SLLOG(LogFailure) << "No window to ask whether a server may be trusted: refused";
        return false;
    }
    return WorkerQuestion::ask(application, question);
}

// The active modal widget comes first, so that the question opens above a dialog already running,
// such as the server test, rather than behind it. The result may be null, which gives a dialog
// without parent. It reads widget state, so it is called inside the question, on the GUI thread.
QWidget *questionParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

ServerTrustDialog::ServerTrustDialog(QWidget *parent, const QString &title, const QString &intro,
                                     const QStringList &reasons, const QString &keyType,
                                     const QString &fingerprint, const QString &advice)
    : DialogBase(parent)
    , mFingerprint(new QLabel(this))
    , mFingerprintText(fingerprint)
{
    setWindowTitle(title);
    // OK trusts and remembers the server.
    setDecision(true);
    // Plain text keeps a host name or a certificate reason from being read as markup. Each label
    // also joins mTexts, from which shownText() rebuilds the wording.
    const auto addText = [this](QBoxLayout *layout, const QString &text, const QString &name) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        mTexts << label;
        return label;
    };

    auto *icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    addText(texts, intro, QStringLiteral("label_intro"));
    if (!reasons.isEmpty()) {
        QStringList bullets;
        for (const QString &reason : reasons)
            bullets << QStringLiteral("\u2022 ") + reason;
        addText(texts, bullets.join(QLatin1Char('\n')), QStringLiteral("label_reasons"));
    }

    // Empty for a certificate, which then gets no key type line.
    if (!keyType.isEmpty())
        addText(texts, tr("Key type: %1").arg(keyType), QStringLiteral("label_keyType"));
    addText(texts, tr("SHA-256 fingerprint:"), QStringLiteral("label_fingerprintTitle"));
    // Long certificate fingerprints go on two lines of sixteen pairs, as viewers show them.
    QString shown = fingerprint;
    // A SHA-256 digest is 32 bytes: as pairs with colons it takes 64 + 31 = 95 characters. The
    // first sixteen pairs and their 15 inner colons fill indexes 0 to 46, so the colon at 47
    // becomes the line break. A base64 digest of 43 characters after "SHA256:" makes 50 and stays
    // on one line.
    if (shown.size() > 60 && shown.at(47) == QLatin1Char(':'))
        shown.replace(47, 1, QLatin1Char('\n'));
    mFingerprint->setText(shown);
    mFingerprint->setObjectName(QStringLiteral("label_fingerprint"));
    mFingerprint->setTextFormat(Qt::PlainText);
    mFingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mFingerprint->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mFingerprint->setContentsMargins(12, 0, 0, 0);
    texts->addWidget(mFingerprint);
    addText(texts, advice, QStringLiteral("label_advice"));
    addText(texts, tr("Trust this server and connect?"), QStringLiteral("label_question"));

    auto *body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);

    // Refusing is the default: Enter alone never trusts a server.
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *trust = buttons->addButton(tr("Trust and connect"), QDialogButtonBox::AcceptRole);
    trust->setObjectName(QStringLiteral("bt_trust"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then press
    // it whenever it has the focus.
    trust->setAutoDefault(false);
    QPushButton *refuse = buttons->addButton(QDialogButtonBox::Cancel);
    refuse->setDefault(true);
    connectDialogBox_OkCancel(buttons);
    layout->addWidget(buttons);
    setMinimumWidth(560);
}

// The fingerprint as it was given, without the line break the label may contain.
QString ServerTrustDialog::fingerprint() const
{
    return mFingerprintText;
}

// The fingerprint label is not in mTexts, so the unbroken fingerprint is appended here and comes
// last, after the question, unlike on screen.
QString ServerTrustDialog::shownText() const
{
    QStringList texts{windowTitle()};
    for (const QLabel *label : mTexts)
        texts << label->text();
    texts << mFingerprintText;
    return texts.join(QLatin1Char('\n'));
}

// The lambda holds its own copies of the arguments, and the dialog is created inside it because
// widgets belong to the GUI thread. The "SHA256:" prefix is added here, so the caller passes the
// bare digest.
bool ServerTrustDialog::askHostKey(const QString &host, const QString &keyType, const QString &fingerprint)
{
    return askOnGuiThread([host, keyType, fingerprint] {
        ServerTrustDialog dialog(questionParent(), tr("Unknown server key"),
                                 tr("This is the first connection to the SFTP server %1: its key is not known yet.")
                                     .arg(host),
                                 QStringList(), keyType, QStringLiteral("SHA256:") + fingerprint,
                                 tr("Compare this fingerprint with the one your host gives you before you trust "
                                    "the server. Once trusted, the key is remembered for this server, and a "
                                    "different key will be refused."));
        return dialog.exec() == QDialog::Accepted;
    });
}

// Unlike askHostKey(), this lists the reasons the verification failed, leaves the key type empty
// and shows the fingerprint exactly as given.
bool ServerTrustDialog::askCertificate(const QString &server, const QStringList &reasons, const QString &fingerprint)
{
    return askOnGuiThread([server, reasons, fingerprint] {
        ServerTrustDialog dialog(questionParent(), tr("Certificate not verified"),
                                 tr("The certificate of the FTPS server %1 can't be verified:").arg(server), reasons,
                                 QString(), fingerprint, tr("Compare this fingerprint with the one your host gives you before you trust "
                                    "the server. Once trusted, the certificate is remembered for this server, and "
                                    "a different certificate will be refused."));
        return dialog.exec() == QDialog::Accepted;
    });
}

// Each handler is checked on its own, so one set elsewhere stays while the other is filled in.
// Repeated calls change nothing, which lets every test run call this first.
void ServerTrustDialog::installQuestions()
{
    if (!FTPCurl::hostKeyConfirmation())
        FTPCurl::setHostKeyConfirmation(&ServerTrustDialog::askHostKey);
    if (!FTPCurl::certificateConfirmation())
        FTPCurl::setCertificateConfirmation(&ServerTrustDialog::askCertificate);
}
