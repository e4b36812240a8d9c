#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class EntityRefGallery;
class GalleryEditionWidget;

// The album edition in a dialog: OK saves and closes only when the album was written, Cancel
// drops the edition's changes to the folder. OK with nothing changed closes as Cancel does.
class SITELUNE_EXPORT GalleryEditionDialog : public Dialog
{
    Q_OBJECT
public:
    GalleryEditionDialog(QWidget *parent, EntityRefGallery *reference, int context);

    GalleryEditionWidget *editionWidget() const;

    // The photos' import stops first, as the picker's does: nothing comes in under the question.
    bool closeForTermination() override;

protected:
    // An album left as it was keeps nothing: a termination asks nothing about it.
    bool holdsWork() const override;

public slots:
    void accept() override;
    void reject() override;

private:
    QPointer<GalleryEditionWidget> mEdition;
};
