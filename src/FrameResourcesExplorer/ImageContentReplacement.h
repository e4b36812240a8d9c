#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ImageSynchroEntry;
class Page;
class Project;

// A picture's new content on its way in: the pages that show it saved again for it, and its
// entries of the image index renewed, while the file keeps the old content. It owns the pages as
// they were read and the entries as they were until commit() keeps the change or rollBack() puts
// both back; destroyed open, it rolls back. The other pictures of those pages keep their entries,
// names and stamps either way.
class SITELUNE_EXPORT ImageContentReplacement
{
public:
    ImageContentReplacement(Project *project, const QString &key);
    ~ImageContentReplacement();
    ImageContentReplacement(const ImageContentReplacement &) = delete;
    ImageContentReplacement &operator=(const ImageContentReplacement &) = delete;

    // False, error naming the first page or the index that could not be written, when one is not:
    // the pages after it are left as they are, and rollBack() is left to do.
    [[nodiscard]] bool savePages(QString *error);
    // The content is in place.
    void commit();
    // The pages saved, as they were read, saved once more, and the entries put back; the reason
    // of each page that could not be, empty when all were.
    [[nodiscard]] QStringList rollBack();

private:
    QPointer<Project> mProject;
    QString mKey;
    std::vector<std::unique_ptr<Page>> mSaved;
    std::vector<std::unique_ptr<ImageSynchroEntry>> mEntries;
    bool mOpen = false;
};
