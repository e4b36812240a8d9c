/*
 * Runs a real Apache httpd for tests from a configuration file written afresh at each start.
 * start() opens the site's folders to other users, picks a port, writes httpd.conf into the work
 * folder and launches the server on it. The port and the error log path set there are what
 * baseUrl() and errorLogText() use, so call start() first. stop() ends the process, and the
 * destructor calls it too.
 */
#include "ApachePeer.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString ModulesFolder = QStringLiteral("/usr/lib/apache2/modules/");

// Temporary folders are private to root: others may traverse the parents and read the root.
void openToOthers(const QString &documentRoot)
{
    QDir().mkpath(documentRoot);
    // The root gets exactly 0755, while each parent below only gains the execute bit for others:
    // 0700 becomes 0701, which allows passing through without listing.
    chmod(QFile::encodeName(documentRoot).constData(), 0755);
    QString parent = QFileInfo(documentRoot).absolutePath();
    // For /tmp/a/site this visits /tmp/a, then /tmp, and ends at / without touching it.
    while (parent != QLatin1String("/") && !parent.isEmpty()) {
        struct stat info = {};
        const QByteArray native = QFile::encodeName(parent);
        if (stat(native.constData(), &info) == 0 && !(info.st_mode & S_IXOTH))
            chmod(native.constData(), info.st_mode | S_IXOTH);
        parent = QFileInfo(parent).absolutePath();
    }
}

} // namespace

ApachePeer::~ApachePeer()
{
    stop();
}

// start() does not add these by itself; the caller passes them, or another list, as its modules.
QStringList ApachePeer::defaultModules()
{
    return {QStringLiteral("headers"), QStringLiteral("deflate"), QStringLiteral("filter"),
            QStringLiteral("expires"), QStringLiteral("setenvif"), QStringLiteral("rewrite")};
}

bool ApachePeer::start(const QString &workFolder, const QString &documentRoot, const QStringList &modules,
                       QString *why)
{
    const QString apache = QFileInfo::exists(QStringLiteral("/usr/sbin/apache2"))
                               ? QStringLiteral("/usr/sbin/apache2")
                               : TestSupport::findProgram(QStringLiteral("apache2"));
    if (apache.isEmpty()) {
        *why = QStringLiteral("apache2 is not installed (run scripts/setup.sh)");
        return false;
    }
    // Children drop root for "nobody", which must reach and read the site.
    openToOthers(documentRoot);
    QDir().mkpath(workFolder);
    // Chosen before the configuration is built, because the Listen line and the startServer() call
    // must name the same port.
    mPort = TestSupport::freePort();
    mErrorLog = workFolder + QStringLiteral("/error.log");

    QStringList conf = {
        QStringLiteral("ServerRoot \"%1\"").arg(workFolder),
        QStringLiteral("ServerName 127.0.0.1"),
        QStringLiteral("Listen 127.0.0.1:%1").arg(mPort),
        QStringLiteral("PidFile \"%1/httpd.pid\"").arg(workFolder),
        QStringLiteral("DefaultRuntimeDir \"%1\"").arg(workFolder),
        QStringLiteral("ErrorLog \"%1\"").arg(mErrorLog),
        QStringLiteral("LogLevel warn"),
        QStringLiteral("User nobody"),
        QStringLiteral("Group nogroup"),
    };
    QStringList loaded = {QStringLiteral("mpm_prefork"), QStringLiteral("authz_core"), QStringLiteral("mime"),
                          QStringLiteral("dir"), QStringLiteral("autoindex")};
    // LoadModule lines must come before the directives those modules provide, such as TypesConfig
    // or Require. "headers" becomes headers_module, loaded from mod_headers.so in ModulesFolder.
    loaded += modules;
    for (const QString &module : loaded)
        conf << QStringLiteral("LoadModule %1_module %2mod_%1.so").arg(module, ModulesFolder);
    conf << QStringLiteral("TypesConfig /etc/mime.types")
         << QStringLiteral("DirectoryIndex index.html")
         << QStringLiteral("DocumentRoot \"%1\"").arg(documentRoot)
         << QStringLiteral("<Directory \"%1\">").arg(documentRoot)
         << QStringLiteral("    AllowOverride All")
         << QStringLiteral("    Require all granted")
         << QStringLiteral("</Directory>");
    const QString confFile = workFolder + QStringLiteral("/httpd.conf");
    TestSupport::writeFile(confFile, conf.join(QLatin1Char('\n')).toUtf8() + '\n');
    // With -X Apache stays in the foreground as a single process, so mProcess is the server itself
    // and stop() can end it.
    return TestSupport::startServer(mProcess, apache, {QStringLiteral("-X"), QStringLiteral("-f"), confFile}, mPort,
                                    why);
}

void ApachePeer::stop()
{
    TestSupport::stopProcess(mProcess);
}

QString ApachePeer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(mPort);
}

// Reads the file anew on each call; the path is kept after stop(), so a test can still look at the
// log then.
QString ApachePeer::errorLogText() const
{
    return QString::fromUtf8(TestSupport::readFile(mErrorLog));
}
