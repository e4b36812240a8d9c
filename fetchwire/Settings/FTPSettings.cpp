/*
 * Keeps one server's publication settings and derives from the stored text the forms callers need:
 * cleaned folders and URL, effective port, labels and a signature. The getters for the folders and
 * the public URL clean their value on the way out, so those members may hold raw text. clean()
 * writes the same forms back and also strips the host and user, which their getters return as
 * stored. The static helpers set up the widgets of a settings form and touch no instance.
 */
#include "FTPSettings.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// simplified() first turns tabs and line breaks into single spaces, so removing plain spaces then
// catches them too: " a\tb c " becomes "a b c", then "abc".
QString withoutBlanks(const QString &text)
{
    QString result = text.simplified();
    result.remove(QLatin1Char(' '));
    return result;
}

// Empty text stays empty: a slash added to it would turn "no folder" into the root. "www" becomes
// "www/", and "www/" is returned unchanged, so repeated calls add nothing.
QString withFinalSlash(const QString &text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}

// An eye drawn in the field's text colour; struck through while the password is shown, as the
// action then hides it.
QIcon eyeIcon(const QColor &color, bool struck)
{
    const int side = 32;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5));
    QPainterPath outline;
    outline.moveTo(3, 16);
    outline.quadTo(16, 2, 29, 16);
    outline.quadTo(16, 30, 3, 16);
    painter.drawPath(outline);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    if (struck)
        painter.drawLine(QPointF(6, 27), QPointF(26, 5));
    // The painter must let go of the pixmap before the icon takes its copy.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

FTPSettings::FTPSettings() = default;

bool FTPSettings::isPwdEmpty() const
{
    return mPassword.isEmpty();
}

QString FTPSettings::pwd() const
{
    return mPassword.value();
}

bool FTPSettings::pwdNeedsReentry() const
{
    return mPassword.needsReentry();
}

// Zero and negative numbers both count as "none stored": with mPort at -1, SFTP gives 22, while a
// stored 2222 is returned as it is.
int FTPSettings::port() const
{
    return mPort > 0 ? mPort : defaultPort(mProtocol);
}

QString FTPSettings::ftpFolder() const
{
    return cleanFolderFormat(mFtpFolder);
}

QString FTPSettings::publicSubFolder() const
{
    return cleanFolderFormat(mPublicSubFolder);
}

QString FTPSettings::publicUrl() const
{
    return withFinalSlash(withoutBlanks(mPublicUrl));
}

// Joining without a separator works because a non-empty publicUrl() already ends with "/".
QString FTPSettings::publicFullAdress() const
{
    return publicUrl() + publicSubFolder();
}

QString FTPSettings::friendlyLabel() const
{
    QString label = ftpProtocolToString(mProtocol) + QStringLiteral("://");
    label += mHost.isEmpty() ? QStringLiteral("???") : mHost;
    if (port() != defaultPort(mProtocol))
        label += QLatin1Char(':') + QString::number(port());
    // SFTP has a single connection: passive or active is said of FTP's data connections only.
    const bool ftp = mProtocol == FTP || mProtocol == FTPS_EXPLICIT || mProtocol == FTPS_IMPLICIT;
    if (!mHost.isEmpty() && ftp && mPassiveMode)
        label += QStringLiteral(" (") + tr("Shortname passive mode") + QLatin1Char(')');
    return label;
}

QString FTPSettings::dumpInfos() const
{
    return ftpProtocolToString(mProtocol) + QLatin1Char('\n') + mHost + QLatin1Char(':')
           + QString::number(port());
}

// Built from the cleaned folders, so "my site" and "mysite/" give the same signature. Any change
// to the order or the separators changes the signature of existing settings. The URL-safe alphabet
// avoids "+" and "/" in the result.
QString FTPSettings::signatureSettings() const
{
    const QString text = mHost + QLatin1Char('_') + ftpFolder() + QLatin1Char('_') + publicSubFolder() + mUser;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding));
}

// Stops at the first failure, and error is left untouched on success. The raw members are tested,
// so a host made of blanks counts as empty once clean() has run.
bool FTPSettings::validateSettings(QString &error) const
{
    if (mHost.isEmpty()) {
        error = tr("Host is empty");
        return false;
    }
    if (mUser.isEmpty()) {
        error = tr("User is empty");
        return false;
    }
    if (isPwdEmpty()) {
        error = tr("Password is empty");
        return false;
    }
    if (mPublicUrl.isEmpty()) {
        error = tr("Public URL is empty");
        return false;
    }
    return true;
}

// Port, protocol, password and public URL take no part. differs is not reset on a match, so the
// caller must initialise it, and one flag can gather the result of several comparisons. other must
// not be null.
bool FTPSettings::isEqualsPublication(const FTPSettings *other, bool &differs) const
{
    if (mHost == other->mHost && mUser == other->mUser && publicSubFolder() == other->publicSubFolder()
        && ftpFolder() == other->ftpFolder()) {
        return true;
    }
    differs = true;
    return false;
}

void FTPSettings::clean()
{
    mHost = withoutBlanks(mHost);
    mUser = withoutBlanks(mUser);
    mFtpFolder = cleanFolderFormat(mFtpFolder);
    mPublicSubFolder = cleanFolderFormat(mPublicSubFolder);
    mPublicUrl = publicUrl();
}

QString FTPSettings::cleanFolderFormat(const QString &folder)
{
    return withFinalSlash(withoutBlanks(folder));
}

int FTPSettings::defaultPort(Protocol protocol)
{
    switch (protocol) {
    case FTP:
    case FTPS_EXPLICIT:
        return 21;
    case SFTP:
        return 22;
    case FTPS_IMPLICIT:
        break;
    }
    return -1;
}

QString FTPSettings::ftpProtocolToString(Protocol protocol)
{
    switch (protocol) {
    case FTP:
        return QStringLiteral("FTP");
    case FTPS_EXPLICIT:
        return QStringLiteral("FTPS Explicit (TLS)");
    case FTPS_IMPLICIT:
        return QStringLiteral("FTPS Implicit (TLS)");
    case SFTP:
        return QStringLiteral("SFTP");
    }
    return QStringLiteral("Undefined protocol");
}

FTPSettings::Protocols FTPSettings::currentUsedProtocols()
{
    return Protocols(FTP) | FTPS_EXPLICIT | SFTP;
}

// The enum value travels as item data, so a selection can be read back without parsing the label.
// Items are appended in the order of this list, whatever the order of the flags.
void FTPSettings::fillProtocolComboBox(QComboBox *comboBox, Protocols protocols)
{
    for (const Protocol protocol : {FTP, SFTP, FTPS_IMPLICIT, FTPS_EXPLICIT}) {
        if (protocols.testFlag(protocol))
            comboBox->addItem(ftpProtocolToString(protocol), int(protocol));
    }
}

void FTPSettings::initPortControl(QLineEdit *lineEdit)
{
    // The field is the validator's parent because setValidator() does not take ownership. Port 0
    // and 65536 both fall outside the accepted range.
    lineEdit->setValidator(new QIntValidator(1, 65535, lineEdit));
}

void FTPSettings::initPwdControl(QLineEdit *lineEdit)
{
    lineEdit->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    const QColor color = lineEdit->palette().color(QPalette::Text);
    QAction *toggle = lineEdit->addAction(eyeIcon(color, false), QLineEdit::TrailingPosition);
    toggle->setObjectName(QStringLiteral("showPasswordAction"));
    toggle->setCheckable(true);
    toggle->setText(tr("Show password"));
    toggle->setToolTip(toggle->text());
    // Using lineEdit as context ends the connection with the field, so the captured pointers are
    // not used after it is gone. The colour is the one read at set-up.
    QObject::connect(toggle, &QAction::toggled, lineEdit, [lineEdit, toggle, color](bool shown) {
        lineEdit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::PasswordEchoOnEdit);
        toggle->setIcon(eyeIcon(color, shown));
        toggle->setText(shown ? tr("Hide password") : tr("Show password"));
        toggle->setToolTip(toggle->text());
    });
}

void FTPSettings::initFolderControl(QLineEdit *lineEdit)
{
    Q_UNUSED(lineEdit)
}
