#pragma once

#include "src/sitelune_global.h"

#include <QString>
#include <QStringList>

#include <memory>

class InfoFoundItem;
class Project;
class SearchCriteria;
class SnapshotElement;

// What the page search keeps of one page: its stored summary and the first two lines of its
// side file (virtual folder and title).
class SITELUNE_EXPORT SearchItem
{
public:
    explicit SearchItem(const QString &key);
    ~SearchItem();

    // What a step reads replaces what the item held; false when the summary is unreadable.
    bool load(Project *project);
    bool matches(const SearchCriteria &criteria, InfoFoundItem *info) const;

    QString key() const { return mKey; }
    QStringList sideFileLines() const { return mLines; }

private:
    void readSideFile(const QString &path);

    QString mKey;
    std::unique_ptr<SnapshotElement> mSnapshot;
    QStringList mLines;
};
