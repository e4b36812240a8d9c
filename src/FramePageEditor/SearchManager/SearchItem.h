#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class GalleryObject;
class InfoFoundItem;
class Project;
class SearchCriteria;
class SnapshotElement;

// What the page search keeps of one page: its stored summary, the first two lines of its side
// file (virtual folder and title) and the albums it refers to. Loaded once, matched by every
// later search.
class SITELUNE_EXPORT SearchItem
{
public:
    explicit SearchItem(const QString &key);
    ~SearchItem();
    SearchItem(const SearchItem &) = delete;
    SearchItem &operator=(const SearchItem &) = delete;

    // What a step reads replaces what the item held; false when the summary is unreadable,
    // the item then keeping its former summary and albums.
    bool load(const QString &key, Project *project);
    // The first rule that holds fills info: summary (in content), name lines (not in
    // content), then the albums' texts (in content).
    bool matches(const SearchCriteria &criteria, InfoFoundItem *info) const;

    QString key() const { return mKey; }
    QStringList sideFileLines() const { return mLines; }
    int albumCount() const { return mAlbums.size(); }

private:
    void readSideFile(const QString &path);
    void loadAlbums(Project *project);
    bool matchesNameLines(const QStringList &words) const;
    bool matchesAlbums(const SearchCriteria &criteria) const;

    QString mKey;
    std::unique_ptr<SnapshotElement> mSnapshot;
    QStringList mLines;
    std::vector<std::unique_ptr<GalleryObject>> mAlbums;
};
