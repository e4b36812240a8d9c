#include "MigrationSL4.h"

#include "src/Core/Project/Project.h"

bool MigrationSL4::migrateFromFolder(QWidget *parent, QString *error, MigrationInfos *infos)
{
    Q_UNUSED(parent)
    Q_UNUSED(infos)
    return refuse(error);
}

bool MigrationSL4::migrateFromZip(QWidget *parent, QString *error, MigrationInfos *infos)
{
    Q_UNUSED(parent)
    Q_UNUSED(infos)
    return refuse(error);
}

bool MigrationSL4::refuse(QString *error)
{
    QString text;
    if (!Project::instance()->isOpened())
        text = tr("pas de projet ouvert");
    else
        text = tr("Sites of the older project format cannot be imported by this version.");
    if (error)
        *error = text;
    return false;
}
