#pragma once

#include "src/sitelune_global.h"

#include "EntityRefGallery.h"

#include <QPointer>
#include <QWidget>

class GalleriesTreeView;
class GalleryEditionWidget;
class QSplitter;
class QStandardItem;
class VirtualStandardItem;

// The album tree beside the album edition: the album of the current tree item is loaded into
// the edition, and saved when the selection moves on. Unsaved edits are never dropped: a save
// that fails keeps the selection on the album.
class SITELUNE_EXPORT GalleryManagerWidget : public QWidget
{
    Q_OBJECT
public:
    GalleryManagerWidget(QWidget *parent, bool manage, const QString &currentKey);

    QString currentKey() const;
    void setCurrentKey(const QString &key);
    // Saves the album being edited when it is modified; false when it cannot be saved, which
    // is said in a warning, or handed to failure when given.
    [[nodiscard]] bool saveIfModified(QString *failure = nullptr);
    void setReadOnly(bool readOnly);
    void setShowUseExisting(bool show);
    QSplitter *splitter() const;
    GalleriesTreeView *tree() const;
    GalleryEditionWidget *editor() const;
    // The album items of the tree, in tree order.
    QList<QStandardItem *> albumItems() const;

signals:
    void doubleClick();
    void modified(bool modified);
    void selectionChanged();

public slots:
    void addNewGallery();
    void addFolder();
    void renameCurrentGallery();
    void removeCurrentGallery();
    void removeObsoleteGalleries();
    void onSelectionChange(const QString &key);
    void onDoubleClicked(VirtualStandardItem *item);
    void onModified(bool modified);

private:
    // Puts the tree's current item back on the album being edited, without a new round.
    void restoreSelection();
    static QString shownName(const QString &key);

    QPointer<GalleryEditionWidget> mEditor;
    QPointer<GalleriesTreeView> mTree;
    QPointer<QSplitter> mSplitter;
    EntityRefGallery mCurrentReference;
    QString mCurrentKey;
    bool mManage;
    bool mRestoring = false;
};
