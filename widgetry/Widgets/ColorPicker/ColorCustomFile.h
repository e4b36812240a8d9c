#pragma once

#include "widgetry/widgetry_global.h"

#include <QFile>

// Keeps the custom colours of Qt's colour dialog between runs: one QColor record per custom
// slot, as QDataStream writes it, nothing else in the file.
class WIDGETRY_EXPORT ColorCustomFile : public QFile
{
    Q_OBJECT
public:
    ColorCustomFile();

    static QString filepath();

    // Saves every custom slot; false, leaving the previous file, when it cannot be written, with
    // the system's reason in error.
    [[nodiscard]] bool writeCustomColors(QString *error = nullptr);
    // Loads the records found, slot 0 first; false, changing nothing, without a readable file.
    bool readCustomColor();
};
