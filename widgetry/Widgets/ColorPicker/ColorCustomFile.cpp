#include "ColorCustomFile.h"

#include "platform/files/WholeSaveFile.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QColor>
#include <QColorDialog>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>

ColorCustomFile::ColorCustomFile()
    : QFile(filepath())
{
}

QString ColorCustomFile::filepath()
{
    return ApplicationUtils::pathSettingsZarnovia() + QStringLiteral("custom_colors.color");
}

bool ColorCustomFile::writeCustomColors()
{
    // The settings folder may not exist yet on a first run; without it the colours are lost.
    QDir().mkpath(QFileInfo(fileName()).absolutePath());

    WholeSaveFile file(fileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;

    QDataStream stream(&file);
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        stream << QColorDialog::customColor(slot);
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return FileUtils::commitSaveFile(file);
}

bool ColorCustomFile::readCustomColor()
{
    if (!open(QIODevice::ReadOnly))
        return false;

    QDataStream stream(this);
    for (int slot = 0; slot < QColorDialog::customCount() && !stream.atEnd(); ++slot) {
        QColor color;
        stream >> color;
        // A record cut short reads as garbage: only complete records count.
        if (stream.status() != QDataStream::Ok)
            break;
        QColorDialog::setCustomColor(slot, color);
    }
    close();
    return true;
}
