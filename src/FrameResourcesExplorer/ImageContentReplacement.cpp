#include "ImageContentReplacement.h"

#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Entities/Exploration/EntityFinderResult.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/GenerationHooks.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"

#include <QCoreApplication>
#include <QDir>

ImageContentReplacement::ImageContentReplacement(Project *project, const QString &key)
    : mProject(project)
    , mKey(key)
{
}

ImageContentReplacement::~ImageContentReplacement()
{
    if (!mOpen)
        return;
    const QStringList failures = rollBack();
    if (!failures.isEmpty())
        SLLOG(LogFailure) << QStringLiteral("ImageContentReplacement") << mKey << failures;
}

bool ImageContentReplacement::savePages(QString *error)
{
    if (!mProject)
        return false;
    mOpen = true;
    // Noted before any page is written, whether pages use the image or not: a note refused
    // leaves every page as it was. The pages' saves take the same mark.
    const GenerationHooks::VersionedChangeBatch batch;
    if (!GlobalWebSiteRefresher::noteVersionedChange(mProject, error))
        return false;
    // The new content takes new stamps: its variants are entered anew as its pages are saved.
    ImageSynchroCentralizer *index = mProject->imageSynchroCentralizer();
    if (index)
        mEntries = index->takeEntriesOfSource(mKey);
    EntityRefImage reference;
    reference.setKey(mKey);
    EntityFinderResult result;
    const QStringList pageKeys = DialogEntityFinder::findEntityUsages(&reference, result) ? result.pageKeys() : QStringList();
    for (const QString &pageKey : pageKeys) {
        auto before = std::make_unique<Page>();
        Page page;
        if (!before->openByKey(mProject, pageKey) || !page.openByKey(mProject, pageKey))
            continue;
        QString reason;
        if (!page.save(mProject, &reason)) {
            if (error)
                *error = reason;
            return false;
        }
        mSaved.push_back(std::move(before));
    }
    if (!index)
        return true;
    // The project's own pictures, and pages that were not saved, keep the picture in the index.
    index->enterMissingEntries(mKey);
    // Left on the file, the old stamps would let a browser keep the old content.
    if (!index->saveIndex() && !index->isReadInPart()) {
        if (error)
            *error = QCoreApplication::translate("ImageContentReplacement", "The image index %1 could not be written.")
                         .arg(QDir::toNativeSeparators(index->indexFilePath()));
        return false;
    }
    return true;
}

void ImageContentReplacement::commit()
{
    mOpen = false;
    mSaved.clear();
    mEntries.clear();
}

QStringList ImageContentReplacement::rollBack()
{
    QStringList failures;
    if (!mOpen || !mProject)
        return failures;
    mOpen = false;
    const GenerationHooks::VersionedChangeBatch batch;
    for (const std::unique_ptr<Page> &page : mSaved) {
        QString reason;
        // One version further than the page saved for the new content: no run takes the one it
        // may have published for the page put back.
        if (!page->save(mProject, &reason))
            failures << reason;
    }
    mSaved.clear();
    ImageSynchroCentralizer *index = mProject->imageSynchroCentralizer();
    if (!index)
        return failures;
    // The content stays: so do the names and stamps under which its variants are published.
    index->putBackEntries(std::move(mEntries));
    mEntries.clear();
    index->enterMissingEntries(mKey);
    (void)index->saveIndex(); // logged; made again from the pages at the next opening
    return failures;
}
