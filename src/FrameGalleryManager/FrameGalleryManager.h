#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogBaseSL.h"

#include <QPointer>

class ButtonSlrc;
class GalleryManagerWidget;

// The full-window album manager of the project desktop: the album tree and the edition of
// the current album, with the album actions in the frame's tool bar. Back saves the album
// being edited; when that save fails, it closes only if the user drops the album's edits.
class SITELUNE_EXPORT FrameGalleryManager : public FrameDialogBaseSL
{
    Q_OBJECT
public:
    // The album of that key is chosen when it exists.
    FrameGalleryManager(QWidget *parent, const QString &title, const QString &albumKey = QString());

    GalleryManagerWidget *manager() const;
    ButtonSlrc *renameButton() const;
    ButtonSlrc *removeButton() const;

signals:
    void hasSelection(bool album);

public slots:
    void onSelectionChange();
    void reject() override;

private:
    QPointer<GalleryManagerWidget> mManager;
    QPointer<ButtonSlrc> mRenameButton;
    QPointer<ButtonSlrc> mRemoveButton;
};
