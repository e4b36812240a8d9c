#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QString>

class MigrationInfos;
class QWidget;

// Import of a site of the older project format into the open project, from its folder or from
// a zip of it. Each returns false with an empty error when the user cancelled.
class SITELUNE_EXPORT MigrationSL4
{
    Q_DECLARE_TR_FUNCTIONS(MigrationSL4)

public:
    static bool migrateFromFolder(QWidget *parent, QString *error, MigrationInfos *infos);
    static bool migrateFromZip(QWidget *parent, QString *error, MigrationInfos *infos);

private:
    // The reader of older-format sites is not part of this build: every import is refused
    // with a message, so that no half import is ever reported as done.
    static bool refuse(QString *error);
};
