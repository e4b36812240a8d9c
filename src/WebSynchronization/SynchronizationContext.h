#pragma once

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QString>

class EntityRefImage;
class PageSynchroContext;
class Project;

// What one generation run shares: its private project, its mode and the record of the page
// being written.
class SynchronizationContext : public QObject
{
    Q_OBJECT
public:
    enum Mode { NoMode = 0, PreviewMode = 1, PublicationMode = 2 };

    explicit SynchronizationContext(Project *project, QObject *parent = nullptr);

    // Null once the project is gone.
    Project *project() const;

    int mode() const { return mMode; }
    void setMode(int mode) { mMode = mode; }
    bool isPreview() const { return mMode == PreviewMode; }

    // Set only while one page is being written.
    PageSynchroContext *pageSynchroContext() const { return mPageSynchroContext; }
    void setPageSynchroContext(PageSynchroContext *page) { mPageSynchroContext = page; }

    // The path under which the image is published in this run; empty when it is not.
    QString publishedImagePath(const EntityRefImage *image, bool shorten) const;
    // Records the published path of an image (by its entity key) in the run's image index.
    void setPublishedImagePath(const QString &imageKey, const QString &path);

private:
    QPointer<Project> mProject;
    QHash<QString, QString> mPublishedImages;
    int mMode = NoMode;
    PageSynchroContext *mPageSynchroContext = nullptr;
};
