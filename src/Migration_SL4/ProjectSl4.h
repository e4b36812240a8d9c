#pragma once

#include "src/sitelune_global.h"

#include "MigrationInfos.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class DataComponent;
class ImportedPageLayout;
class Page;
class Project;

// Reads one site folder of the older project format and writes what it holds into the open
// project: languages, a server setting in the wallet, resources with their virtual folders,
// photo albums, then pages, templates and footers. The driver calls the steps in the order of
// the declarations below and reads the counts and the error text afterwards. Names read from the
// older files that join a folder must stay inside it; others are skipped and logged.
class SITELUNE_EXPORT ProjectSl4
{
    Q_DECLARE_TR_FUNCTIONS(ProjectSl4)

public:
    ProjectSl4(const QString &root, Project *project, const QString &siteName);

    // False with errorText() set on a language mismatch; false without text when web_project.xml
    // is unreadable or lacks its flag. Nothing is changed on failure.
    bool loadProjectSettings();
    // False when no connection-settings file could be read.
    [[nodiscard]] bool importFtpSettings();
    [[nodiscard]] bool importResources(const QString &virtualDirFile, const QString &subFolder, const QString &target);
    [[nodiscard]] bool importGalleries();
    [[nodiscard]] bool importPages();

    MigrationInfos infos() const { return mInfos; }
    QString errorText() const { return mErrorText; }

private:
    QStringList pageFiles() const;
    bool isCurrentProjectEmpty() const;
    // The document element of an older file; null when it cannot be read, the file then named
    // with the reason among the unread files of the counts when it is there.
    QDomElement openXml(const QString &path);
    // Names a file of the site that could not be copied, with the reason, in the counts.
    void noteUncopied(const QString &path, const QString &reason);
    void readVirtualDirectory(const QString &file, QMap<QString, QDomElement> &map);
    [[nodiscard]] bool importPage(const QString &name, bool isTemplate);
    QList<QDomElement> languageEntries(const QDomElement &element, bool pageMultiLang, const QString &tag) const;
    bool importRichText(const QDomElement &object, ImportedPageLayout &layout);
    bool importImage(const QDomElement &object, ImportedPageLayout &layout);
    void addComponent(ImportedPageLayout &layout, DataComponent *component);

    QString mRoot;
    QString mRootCopy;
    // The older project's own folder, which holds the site folder; the files named to the user
    // are relative to it.
    QString mProjectFolder;
    QString mPagesFolder;
    QString mResourcesFolder;
    QString mImagesFolder;
    bool mMultiLang = false;
    QString mDefaultLang;
    Project *mProject;
    Page *mCurrentPage = nullptr;
    QMap<QString, QDomElement> mPages;
    QMap<QString, QDomElement> mTemplates;
    // Older image name to the name of the project's file that holds that picture.
    QMap<QString, QString> mImageNames;
    MigrationInfos mInfos;
    QString mErrorText;
    QSet<QString> mImportedPages;
    QString mSiteName;
};
