#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class EntityRefImage;
class Project;

// Index of the images a project publishes, by the page (or "#project#") that uses them.
class ImageSynchroCentralizer : public QObject
{
    Q_OBJECT
public:
    explicit ImageSynchroCentralizer(Project *project);

    // Rebuilds the entries from the project's own references and from every page snapshot.
    void reloadIndex();
    // Replaces the entries of a page key.
    void updatePageIndex(const QString &pageKey, const QList<EntityRefImage *> &images);
    void removePageIndex(const QString &pageKey);

    // The image keys a page uses, in the order they were given.
    QStringList imageKeysOfPage(const QString &pageKey) const;

private:
    Project *mProject;
    QHash<QString, QStringList> mImagesByPage;
};
