#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QStandardPaths>
#include <QString>

class QMimeData;
class QPoint;
class QScreen;
class QWidget;

// Folders of the application (each ends with "/"), build modes and screen helpers.
class ZARNCOMMON_EXPORT ApplicationUtils
{
public:
    // Modes come from the build (CMake options), never from where the program runs.
    static bool detectQualificationMode();
    static bool detectDeveloperMode();
    static bool detectDeveloperModeOrQualifMode();
    static bool detectIsLeadDeveloper();
    static QString labelDeveloperMode_QualifMode();

    static QString pathDatas();
    static QString pathLanguages();
    static QString pathVersion();
    static QString pathDocuments();
    static QString pathImages();
    static QString pathSettingsZarnovia();
    static QString pathApplicationSettings();
    static QString tempPath();

    // Must run before the application object exists.
    static void enableHightDPIMode();
    static qreal devicePixelRatio(const QWidget *widget);
    static QScreen *screenAt(const QPoint &globalPos);
    static bool isDailogAsyncOpeningSafe();

    // A copy owned by the caller; wrapped native format names are unwrapped.
    static QMimeData *mimeDataCopy(const QMimeData *source);

private:
    static QString noEmptyStandardLocations(QStandardPaths::StandardLocation location);
};
