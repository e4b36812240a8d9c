#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QScrollArea>

class ImageOrganizeItem;
class ImageOrganizeViewport;

// The photo grid of the album edition: a wrapping grid of square thumbnails, centred and
// without partial column, that the user orders by dragging, fills by dropping photo files or
// a web address, and empties with the delete buttons or the Delete key.
class SITELUNE_EXPORT ImageOrganizeView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ImageOrganizeView(QWidget *parent = nullptr);

    // The folder ends with "/"; the keys are file names in it.
    void setImages(const QString &folder, const QStringList &keys);
    // Inserts without laying out: the caller lays out once its additions are done.
    ImageOrganizeItem *addImage(const QString &key, int index = -1);
    bool removeImage(const QString &key);
    QStringList keys() const;
    QStringList selectedKeys() const;
    void setReadOnly(bool readOnly);
    ImageOrganizeViewport *itemWidget() const;
    void updateViewportWidth();

signals:
    void modified();
    void selectionChanged();
    void requestRemoveItem(const QString &key);
    void requestAddImageFromDisk(const QStringList &sources, int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<ImageOrganizeViewport> mViewport;
};
