#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Project;

// Tells what of a project's files cannot be read, for those who would take it for removed: a
// generation run, which would delete the output of pages and pictures that only look gone, and
// the opening of a project, which names the pages that no longer read.
class SITELUNE_EXPORT ProjectFilesCheck
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFilesCheck)
public:
    // What the logs of a run say its output was made from.
    struct FoldersInUse
    {
        bool pages = false;
        bool subPages = false;
        bool resources = false;
    };

    // "The project folder ... is no longer there." once the folder has gone; empty while it is
    // there.
    static QString projectFolderGone(const QString &folder);
    // The folders a run needs: the project folder, the elements folder, the pages folder (holding
    // a page when pages are in use), and a sub-pages or resources folder that stands there or is
    // in use. A folder gone, empty or a dead link would make every page or picture look removed.
    // False with a message naming the folder.
    static bool checkFolders(Project *project, const FoldersInUse &inUse, QString *error);
    // "The page ... cannot be read." for the page file.
    static QString unreadablePage(const QString &path);
    // The pages listed that cannot be read: something at the page's name that is no readable
    // file, or a file that does not open and that its summary was not made from as it is now.
    // A removed page is not listed. Reads only the pages whose summary is stale.
    static QStringList unreadablePageKeys(Project *project);
    // Whether the page of that key is one unreadablePageKeys() lists, as its file is now.
    static bool isUnreadablePage(Project *project, const QString &key);
    // The title that the page's summary holds in the default language, else its output name;
    // empty without a summary.
    static QString pageSummaryTitle(Project *project, const QString &key);
};
