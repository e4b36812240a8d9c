#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class GalleryManagerWidget;

// "Choose a gallery": the album tree and a read-only view of the current album; OK needs an
// album, a double click on one accepts it.
class SITELUNE_EXPORT DialogGalleryManager : public Dialog
{
    Q_OBJECT
public:
    DialogGalleryManager(QWidget *parent, const QString &currentKey);

    QString selectedKey() const;
    void setCurrentKey(const QString &key);
    GalleryManagerWidget *manager() const;

public slots:
    void accept() override;

protected:
    QSplitter *mainSplitterForGeometrySaving() override;
    QSize firstSize() const override { return QSize(900, 600); }

private:
    QPointer<GalleryManagerWidget> mManager;
};
