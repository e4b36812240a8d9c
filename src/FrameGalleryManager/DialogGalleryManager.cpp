/*
 * Puts a gallery manager above OK and Cancel buttons and lets the user pick one gallery. The
 * manager alone holds the current key: the dialog keeps no copy and asks for it each time. OK and
 * a double click both end in accept().
 */
#include "DialogGalleryManager.h"

#include "GalleryManagerWidget.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

DialogGalleryManager::DialogGalleryManager(QWidget *parent, const QString &currentKey)
    : Dialog(parent)
{
    setWindowTitle(tr("Choose a gallery"));
    enableAutoSaveGeometry(QString());
    auto *layout = new QVBoxLayout(this);
    mManager = new GalleryManagerWidget(this, false, currentKey);
    mManager->setReadOnly(true);
    layout->addWidget(mManager, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogGalleryManager::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogGalleryManager::reject);
    layout->addWidget(buttons);
    connect(mManager, &GalleryManagerWidget::doubleClick, this, &DialogGalleryManager::accept);
}

QString DialogGalleryManager::selectedKey() const
{
    return mManager->currentKey();
}

void DialogGalleryManager::setCurrentKey(const QString &key)
{
    mManager->setCurrentKey(key);
}

void DialogGalleryManager::accept()
{
    // Returning before Dialog::accept() keeps the dialog open, so a caller that sees it accepted
    // through here had a non-empty key at that moment.
    if (selectedKey().isEmpty()) {
        MessageBoxZarn::warning(this, QString(), tr("No selected gallery !"), QMessageBox::Ok);
        return;
    }
    Dialog::accept();
}

QSplitter *DialogGalleryManager::mainSplitterForGeometrySaving()
{
    return mManager->splitter();
}

GalleryManagerWidget *DialogGalleryManager::manager() const
{
    return mManager;
}
