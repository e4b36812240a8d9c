/*
 * Answers where the program keeps its files and which mode it was built in, and helps with
 * screens, modal windows and clipboard data. The mode checks depend on preprocessor switches and
 * steer the folder methods: a qualification build keeps settings and temporary files under the
 * documents folder, other builds use the system's standard places. The folder methods build on one
 * another, from a standard location to a shared parent to a folder named after the application.
 * The application name therefore has to be set before the settings or temporary path is requested.
 */
#include "ApplicationUtils.h"

#include "CoreApplicationUtils.h"
#include "platform/log/Log.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

bool ApplicationUtils::detectQualificationMode()
{
#if defined(SITELUNE_QUALIFICATION_MODE)
    return true;
#else
    return false;
#endif
}

bool ApplicationUtils::detectDeveloperMode()
{
#if defined(SITELUNE_DEVELOPER_MODE)
    // Both switches are needed: SITELUNE_DEVELOPER_MODE without SITELUNE_QUALIFICATION_MODE still
    // gives false.
    return detectQualificationMode();
#else
    return false;
#endif
}

bool ApplicationUtils::detectDeveloperModeOrQualifMode()
{
    return detectDeveloperMode() || detectQualificationMode();
}

bool ApplicationUtils::detectIsLeadDeveloper()
{
    return detectDeveloperMode();
}

QString ApplicationUtils::labelDeveloperMode_QualifMode()
{
    QStringList parts;
    if (detectDeveloperMode())
        parts << QStringLiteral("#dev mode#");
    if (detectQualificationMode())
        parts << QStringLiteral("#qualif mode#");
    // A developer build yields "#dev mode# #qualif mode#", and a build without either mode an
    // empty string.
    return parts.join(QLatin1Char(' '));
}

QString ApplicationUtils::noEmptyStandardLocations(QStandardPaths::StandardLocation location)
{
    for (const QString &path : QStandardPaths::standardLocations(location)) {
        // The first entry that is not blank wins. With none, the result is empty and carries no
        // "/", which pathDocuments() relies on to fall back to the home folder.
        if (!path.trimmed().isEmpty())
            return path + QLatin1Char('/');
    }
    return QString();
}

QString ApplicationUtils::pathDatas()
{
    static const QString dataFolder = QStringLiteral("data/");
    QString path = QCoreApplication::applicationDirPath();
    // A development build runs from a folder below the project root: /work/app/bin/debug becomes
    // /work/app/, so the data folder is looked for beside bin.
    if (detectDeveloperModeOrQualifMode()) {
        path.remove(QStringLiteral("bin/debug"));
        path.remove(QStringLiteral("bin/release"));
    }
    // Removing the build folder can leave a trailing "/" already, so one is added only when it is
    // absent.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (QFileInfo(path + dataFolder).isDir())
        return path + dataFolder;
    // An installed program (prefix/bin/) finds its data in prefix/share/sitelune/.
    const QString installed = QDir::cleanPath(path + QStringLiteral("../share/sitelune")) + QLatin1Char('/');
    // For a program in /usr/bin/, cleanPath() reduces the ".." step to /usr/share/sitelune. It
    // also drops a trailing "/", hence the one appended after it.
    if (QFileInfo(installed).isDir())
        return installed;
    // When neither folder exists, the path next to the program is still returned, so a result does
    // not prove that the folder is there.
    return path + dataFolder;
}

QString ApplicationUtils::pathLanguages()
{
    return pathDatas() + QStringLiteral("languages/");
}

QString ApplicationUtils::pathVersion()
{
    return pathDatas() + QStringLiteral("version/");
}

QString ApplicationUtils::pathDocuments()
{
    const QString documents = noEmptyStandardLocations(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        return documents;
    return QDir::homePath() + QLatin1Char('/');
}

QString ApplicationUtils::pathImages()
{
    return noEmptyStandardLocations(QStandardPaths::PicturesLocation);
}

QString ApplicationUtils::pathSettingsZarnovia()
{
    // Keeps the settings of a qualification build apart from those of an ordinary build on the
    // same machine.
    if (detectQualificationMode())
        return pathDocuments() + QStringLiteral("Zarnovia Settings developper/");
    return noEmptyStandardLocations(QStandardPaths::GenericConfigLocation) + QStringLiteral("Zarnovia/");
}

QString ApplicationUtils::pathApplicationSettings()
{
    return pathSettingsZarnovia() + CoreApplicationUtils::applicationName() + QLatin1Char('/');
}

QString ApplicationUtils::tempPath()
{
    const QString name = CoreApplicationUtils::applicationName();
    QString path;
    if (detectQualificationMode())
        path = pathDocuments() + QStringLiteral("Zarnovia Temp developper/") + name + QLatin1Char('/');
    else if (name.isEmpty())
        path = noEmptyStandardLocations(QStandardPaths::TempLocation);
    else
        // The temporary folder is shared by every program here: keep ours apart.
        path = noEmptyStandardLocations(QStandardPaths::TempLocation) + name + QLatin1Char('/');
    // mkpath() creates missing parents too and succeeds when the folder already exists, so
    // repeated calls do no harm.
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

void ApplicationUtils::enableHightDPIMode()
{
    // Qt reads the scaling attribute while the application object is being constructed, so a later
    // call is logged and changes nothing.
    if (QCoreApplication::instance()) {
        SLLOG(LogProgrammingError) << "enableHightDPIMode() has to be called BEFORE QApplication";
        return;
    }
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
}

QScreen *ApplicationUtils::screenAt(const QPoint &globalPos)
{
    // virtualSiblings() includes the screen itself and the others of its virtual desktop.
    // Remembering them avoids testing the same desktop again for each of its screens.
    QSet<QScreen *> visited;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (visited.contains(screen))
            continue;
        for (QScreen *sibling : screen->virtualSiblings()) {
            if (visited.contains(sibling))
                continue;
            visited.insert(sibling);
            if (sibling->geometry().contains(globalPos))
                return sibling;
        }
    }
    return nullptr;
}

qreal ApplicationUtils::devicePixelRatio(const QWidget *widget)
{
    // The centre decides for a widget that spans two screens. A centre lying outside every screen
    // gives the neutral ratio 1.0. The widget must not be null.
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QScreen *screen = screenAt(centre);
    if (!screen) {
        SLLOG(LogProgrammingError) << "screenAt(pos) return null";
        return 1.0;
    }
    return screen->devicePixelRatio();
}

bool ApplicationUtils::isDailogAsyncOpeningSafe()
{
    // One visible modal window is enough to answer false; hidden modal windows do not count.
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (window->isVisible() && window->modality() != Qt::NonModal)
            return false;
    }
    return true;
}

QMimeData *ApplicationUtils::mimeDataCopy(const QMimeData *source)
{
    auto *copy = new QMimeData;
    for (const QString &format : source->formats()) {
        const QByteArray data = source->data(format);
        QString name = format;
        // Qt wraps native formats as application/x-qt-windows-mime;value="Name", and the part
        // between the first two quotes becomes the new name. With fewer than two quotes, second is
        // -1 and cannot exceed first, so the format keeps its full name.
        if (format.startsWith(QLatin1String("application/x-qt"))) {
            const int first = format.indexOf(QLatin1Char('"'));
            const int second = first < 0 ? -1 : format.indexOf(QLatin1Char('"'), first + 1);
            if (second > first)
                name = format.mid(first + 1, second - first - 1);
        }
        copy->setData(name, data);
    }
    return copy;
}
