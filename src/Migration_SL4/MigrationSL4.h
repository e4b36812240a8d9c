#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class MigrationInfos;
class Project;
class QWidget;

// Import of a site of the older project format into the open project, from its folder or from
// a zip of it. Each returns false with an empty error when the user cancelled.
class SITELUNE_EXPORT MigrationSL4
{
    Q_DECLARE_TR_FUNCTIONS(MigrationSL4)

public:
    [[nodiscard]] static bool migrateFromFolder(QWidget *parent, QString *error, MigrationInfos *infos);
    [[nodiscard]] static bool migrateFromZip(QWidget *parent, QString *error, MigrationInfos *infos);
    // Runs the reader over a site folder (the folder holding web_project.xml) in its fixed order.
    static bool migrateProjectFolder(const QString &siteName, const QString &siteFolder, Project *project,
                                     MigrationInfos *infos);

    // Answers the folder and file dialogs in place of the user (tests); an empty function
    // restores the dialogs.
    using SourceAsker = std::function<QString(QWidget *parent, bool zip, const QString &title, const QString &start)>;
    static void setSourceAsker(SourceAsker asker);
};
