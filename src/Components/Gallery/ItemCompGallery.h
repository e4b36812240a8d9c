/*
 * Declares the designer item that shows an album's thumbnails, together with the state that
 * loading and painting share. The file names decide the grid's size, and the cache passes pictures
 * from the loader's signal to the next paint.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"

#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

class DataCompGallery;

// The layout-designer item of the gallery component: the album's thumbnails in a grid of
// the current screen's columns, loaded in a worker thread.
class SITELUNE_EXPORT ItemCompGallery : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompGallery(QGraphicsItem *parent = nullptr);
    ~ItemCompGallery() override;

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    bool needsPlaceholder() const override;
    void copyComponent() override;
    void refreshContent() override;
    void paintContent(QPainter *painter, const QString &text) override;
    void onDoubleClicked() override;

    DataCompGallery *galleryData() const;
    // Empty past the end.
    QString imageFileName(int index) const;
    double cellSize() const;
    int rowCount() const;
    ResourcesExplorer::ImageIconViewThread *loader() const { return mLoader; }

public slots:
    void onImageLoaded(const ResourcesExplorer::ImageAsyncLoadingInfos &infos, const QPixmap &img);
    void onBackgroundChanged();
    void editGallery();

private:
    QStringList mFileNames;
    // Created with the item as its parent; the guarded pointer turns null if the loader is deleted
    // first.
    QPointer<ResourcesExplorer::ImageIconViewThread> mLoader;
    // Keyed by the hash of the loading request. An entry may hold a null picture, which marks a
    // file that could not be loaded.
    QCache<QString, QPixmap> mCache;
    QString mFolder;
};
