/*
 * Follows a running import on a bar with a Cancel button. Cancel and closeForTermination both emit
 * aborted, which stops the importer, and the importer's end deletes the window.
 */
#include "ResourceImporterProgressWidget.h"

#include "ResourcesImporter.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

ResourceImporterProgressWidget::ResourceImporterProgressWidget(QWidget *parent, ResourcesImporter *importer)
    : SLDialog(parent, Qt::SplashScreen)
    , mParentWidget(parent)
{
    setWindowModality(Qt::WindowModal);
    fixSize(QSize(350, 150));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("Resources importation..."), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    mBar = new QProgressBar(this);
    layout->addWidget(mBar);
    mInformation = new QLabel(this);
    layout->addWidget(mInformation);
    mCancel = new QPushButton(LocalisationTools::trQtMessages(LocalisationTools::MsgCancel), this);
    mCancel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(mCancel, 0, Qt::AlignHCenter);

    if (!importer || !importer->isRunning()) {
        // With no import to follow the window is never shown. It is deleted from the event loop,
        // since the caller is still constructing it.
        QTimer::singleShot(0, this, &QObject::deleteLater);
        return;
    }
    // The range is fixed here, which is why onProgress ignores its total.
    mBar->setRange(0, importer->totalCount());
    connect(importer, &ResourcesImporter::progress, this, &ResourceImporterProgressWidget::onProgress);
    // What the import told before this window listened.
    int done = 0;
    QString name;
    if (importer->lastProgress(&done, &name))
        onProgress(done, importer->totalCount(), name);
    connect(importer, &ResourcesImporter::importFinished, this, &QObject::deleteLater);
    connect(mCancel, &QPushButton::clicked, this, &ResourceImporterProgressWidget::aborted);
    connect(this, &ResourceImporterProgressWidget::aborted, importer, &ResourcesImporter::stopAndWait);
    show();
}

ResourceImporterProgressWidget::~ResourceImporterProgressWidget()
{
    // QPointer is null when the parent is itself being destroyed and takes this window with it.
    if (mParentWidget)
        mParentWidget->setEnabled(true);
}

bool ResourceImporterProgressWidget::closeForTermination()
{
    // Emitted before the window is closed, so the import is told to stop first.
    emit aborted();
    return endsBy([this] { reject(); });
}

void ResourceImporterProgressWidget::onProgress(int n, int total, const QString &nameFile)
{
    Q_UNUSED(total)
    mInformation->setText(nameFile);
    mBar->setValue(n);
}
