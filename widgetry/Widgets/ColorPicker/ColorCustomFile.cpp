/*
 * Saves the custom slots of QColorDialog to a settings file and loads them back. Writing goes
 * through a separate WholeSaveFile on the same path, while reading opens this object itself. Both
 * sides use the default QDataStream version, so setting a version on one requires the same on the
 * other.
 */
#include "ColorCustomFile.h"

#include "platform/files/WholeSaveFile.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QColor>
#include <QColorDialog>
#include <QDataStream>

ColorCustomFile::ColorCustomFile()
    : QFile(filepath())
{
}

QString ColorCustomFile::filepath()
{
    return ApplicationUtils::pathSettingsZarnovia() + QStringLiteral("custom_colors.color");
}

bool ColorCustomFile::writeCustomColors(QString *error)
{
    // Binds to the caller's string or to a local one, so the steps below need no null test.
    QString reason;
    QString &why = error ? *error : reason;
    // The settings folder may not exist yet on a first run.
    if (!FileUtils::fileMkPath(fileName(), &why))
        return false;

    WholeSaveFile file(fileName());
    if (!file.open(QIODevice::WriteOnly)) {
        why = FileUtils::saveFileOpenError(file);
        return false;
    }

    QDataStream stream(&file);
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        stream << QColorDialog::customColor(slot);
    return FileUtils::commitSaveFile(file, &why);
}

bool ColorCustomFile::readCustomColor()
{
    if (!open(QIODevice::ReadOnly))
        return false;

    QDataStream stream(this);
    // A file with fewer records than slots is accepted: three records set slots 0 to 2 and leave
    // the others as they were.
    for (int slot = 0; slot < QColorDialog::customCount() && !stream.atEnd(); ++slot) {
        QColor color;
        stream >> color;
        // A record cut short reads as garbage: only complete records count.
        if (stream.status() != QDataStream::Ok)
            break;
        QColorDialog::setCustomColor(slot, color);
    }
    // QFile refuses to open twice, so closing here lets the same object read again.
    close();
    return true;
}
