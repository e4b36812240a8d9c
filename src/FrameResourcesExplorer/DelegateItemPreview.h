#pragma once

#include "src/sitelune_global.h"

#include "ImageAsyncLoadingInfos.h"

#include <QCache>
#include <QFileIconProvider>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

namespace ResourcesExplorer {
class ImageIconViewThread;
}
class QAbstractItemView;

// Paints a preview cell: the thumbnail (or file-type icon) over a caption band. Thumbnails are
// asked from a loader of its own at 256 x 256 and kept in a cache of about one screenful.
class SITELUNE_EXPORT DelegateItemPreview : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RequestSide = 256;

    DelegateItemPreview(QObject *parent, QAbstractItemView *view);

    // Empties the cache and points the loader at the folder (with its separator).
    void setFolder(const QString &folder);
    void setCacheMaxCost(int cost);
    int cacheMaxCost() const { return mCache.maxCost(); }
    bool isCached(const QString &key) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawItem(QPainter *painter, const QRect &rect, const QStyleOptionViewItem &option, const QString &text,
                  const QPixmap &pixmap) const;

signals:
    void requestRepaintItem();

public slots:
    void onImageLoaded(const ResourcesExplorer::ImageAsyncLoadingInfos &infos, const QPixmap &pixmap);

private:
    QPointer<ResourcesExplorer::ImageIconViewThread> mLoader;
    QCache<QString, QPixmap> mCache;
    QFileIconProvider mIconProvider;
    QString mFolder;
    QAbstractItemView *mView;
};
