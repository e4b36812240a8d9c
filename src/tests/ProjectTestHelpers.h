#pragma once

// Projects and pages made in a scratch folder, shared by the project-model tests.

#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

// A row "templateName" for each project template of the folder, in the order of their names.
inline void addProjectTemplateRows(const QString &folder)
{
    QTest::addColumn<QString>("templateName");
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// An open project in a fresh folder of the scratch folder.
inline std::unique_ptr<Project> openNewProject(const QTemporaryDir &scratch,
                                               const QString &name = QStringLiteral("site"))
{
    const QString folder = scratch.path() + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    if (!record.saveNewProject(folder + Project::projectFileName()))
        return nullptr;
    auto project = std::make_unique<Project>();
    if (!project->openProject(folder, false))
        return nullptr;
    return project;
}

// Writes an empty page under the key, then opens it.
inline std::unique_ptr<Page> createPage(Project *project, const QString &key)
{
    const QString path = project->path(Project::ElementsFolder) + key;
    if (!Page().save(path))
        return nullptr;
    auto page = std::make_unique<Page>();
    if (!page->open(path))
        return nullptr;
    return page;
}

// Overwrites a page file with garbage of its size and gives it back its times: its stamp stays
// that of its summary, so a run reads it only to write it.
inline bool garbleKeepingStamp(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    const QString stamp = SnapshotElement::fileStamp(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(QByteArray(int(info.st_size), '\x01')) != info.st_size)
        return false;
    file.close();
    const timespec times[2] = {info.st_atim, info.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0
           && SnapshotElement::fileStamp(path) == stamp;
}
