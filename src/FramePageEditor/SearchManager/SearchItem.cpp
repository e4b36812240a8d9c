#include "SearchItem.h"

#include "InfoFoundItem.h"
#include "SearchCriteria.h"
#include "platform/log/Log.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"

#include <QFile>

SearchItem::SearchItem(const QString &key)
    : mKey(key)
    , mSnapshot(std::make_unique<SnapshotElement>())
{
}

SearchItem::~SearchItem() = default;

bool SearchItem::load(Project *project)
{
    const QString pagePath = project ? project->keyPath(Project::ElementsFolder, mKey) : QString();
    if (!pagePath.isEmpty())
        readSideFile(VFileData::vdataFilePath(pagePath));
    auto snapshot = std::make_unique<SnapshotElement>();
    if (!snapshot->load(project, mKey)) {
        SLLOG(LogInfo) << "can't read snap " << mKey;
        return false;
    }
    mSnapshot = std::move(snapshot);
    return true;
}

void SearchItem::readSideFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogInfo) << "can't read " << path;
        return;
    }
    const QString folder = QString::fromUtf8(file.readLine().simplified());
    const QString title = QString::fromUtf8(file.readLine().simplified());
    mLines = QStringList{folder, title};
}

bool SearchItem::matches(const SearchCriteria &criteria, InfoFoundItem *info) const
{
    if (criteria.words.isEmpty())
        return false;
    if (mSnapshot->matches(criteria.lang, criteria.mode, criteria.words)) {
        info->key = mKey;
        info->inContent = true;
        return true;
    }
    for (const QString &word : criteria.words) {
        bool found = false;
        for (const QString &line : mLines)
            found = found || line.contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    info->key = mKey;
    info->inContent = false;
    return true;
}
