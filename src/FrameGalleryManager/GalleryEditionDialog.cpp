/*
 * Wraps a GalleryEditionWidget in a dialog and ties OK and Cancel to its save() and cancel().
 * accept() turns into reject() when nothing changed and leaves the dialog open when the save
 * fails. A termination stops the photo import before the base class goes on.
 */
#include "GalleryEditionDialog.h"

#include "GalleryEditionWidget.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

GalleryEditionDialog::GalleryEditionDialog(QWidget *parent, EntityRefGallery *reference, int context)
    : Dialog(parent)
{
    setWindowTitle(tr("Gallery edition"));
    setMinimumSize(900, 700);
    enableAutoSaveGeometry(QString());
    auto *layout = new QVBoxLayout(this);
    mEdition = new GalleryEditionWidget(this, reference, context);
    layout->addWidget(mEdition, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GalleryEditionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GalleryEditionDialog::reject);
    layout->addWidget(buttons);
    // Picking another album ends the dialog too. A key other than the starting one counts as a
    // change, so accept() saves instead of cancelling.
    connect(mEdition, &GalleryEditionWidget::keyGalleryChanged, this, &GalleryEditionDialog::accept);
    mEdition->setReadOnly(false);
}

void GalleryEditionDialog::accept()
{
    // Nothing changed: the album keeps its version, and the page that shows it its state.
    if (!mEdition->hasChanges()) {
        reject();
        return;
    }
    // Called without a failure string, so save() has already shown the reason itself; the edits
    // stay on screen for another try.
    if (!mEdition->save())
        return;
    Dialog::accept();
}

void GalleryEditionDialog::reject()
{
    // Undoes the edition's files and key while the widget still exists, before the dialog closes.
    mEdition->cancel();
    Dialog::reject();
}

bool GalleryEditionDialog::closeForTermination()
{
    if (ResourcesImporter *importer = mEdition ? mEdition->importer() : nullptr)
        importer->stopAndWait();
    return Dialog::closeForTermination();
}

bool GalleryEditionDialog::holdsWork() const
{
    // The edition pointer is tested before use, since a QPointer turns null when its widget is
    // destroyed.
    return Dialog::holdsWork() && mEdition && mEdition->hasChanges();
}

GalleryEditionWidget *GalleryEditionDialog::editionWidget() const
{
    return mEdition;
}
