#include "ServerTrustDialog.h"

#include "fetchwire/FTP/FTPCurl.h"
#include "platform/log/Log.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

#include <functional>

namespace {

// A worker thread waits for the answer while the GUI thread shows the dialog.
bool askOnGuiThread(const std::function<bool()> &question)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(application)) {
        SLLOG(LogFailure) << "No window to ask whether a server may be trusted: refused";
        return false;
    }
    if (QThread::currentThread() == application->thread())
        return question();
    bool answer = false;
    QMetaObject::invokeMethod(application, [&answer, &question] { answer = question(); },
                              Qt::BlockingQueuedConnection);
    return answer;
}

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
    , mFingerprint(new QLabel(fingerprint, this))
{
    setWindowTitle(title);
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

    auto *facts = new QFormLayout;
    if (!keyType.isEmpty()) {
        auto *type = new QLabel(keyType, this);
        type->setObjectName(QStringLiteral("label_keyType"));
        type->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addRow(tr("Key type:"), type);
        mTexts << type;
    }
    mFingerprint->setObjectName(QStringLiteral("label_fingerprint"));
    mFingerprint->setTextFormat(Qt::PlainText);
    mFingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mFingerprint->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mFingerprint->setWordWrap(true);
    facts->addRow(tr("SHA-256 fingerprint:"), mFingerprint);
    mTexts << mFingerprint;
    texts->addLayout(facts);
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
    trust->setAutoDefault(false);
    QPushButton *refuse = buttons->addButton(QDialogButtonBox::Cancel);
    refuse->setDefault(true);
    connectDialogBox_OkCancel(buttons);
    layout->addWidget(buttons);
    setMinimumWidth(520);
}

QString ServerTrustDialog::fingerprint() const
{
    return mFingerprint->text();
}

QString ServerTrustDialog::shownText() const
{
    QStringList texts{windowTitle()};
    for (const QLabel *label : mTexts)
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

bool ServerTrustDialog::askHostKey(const QString &host, const QString &keyType, const QString &fingerprint)
{
    return askOnGuiThread([&] {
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

bool ServerTrustDialog::askCertificate(const QString &server, const QStringList &reasons, const QString &fingerprint)
{
    return askOnGuiThread([&] {
        ServerTrustDialog dialog(questionParent(), tr("Certificate not verified"),
                                 tr("The certificate of the FTPS server %1 can't be verified:").arg(server), reasons,
                                 QString(), fingerprint, tr("Compare this fingerprint with the one your host gives you before you trust "
                                    "the server. Once trusted, the certificate is remembered for this server, and "
                                    "a different certificate will be refused."));
        return dialog.exec() == QDialog::Accepted;
    });
}

void ServerTrustDialog::installQuestions()
{
    if (!FTPCurl::hostKeyConfirmation())
        FTPCurl::setHostKeyConfirmation(&ServerTrustDialog::askHostKey);
    if (!FTPCurl::certificateConfirmation())
        FTPCurl::setCertificateConfirmation(&ServerTrustDialog::askCertificate);
}
