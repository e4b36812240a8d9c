#pragma once

#include "src/sitelune_global.h"
#include "src/FrameProjectManager/SLDialog.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class ResourcesImporter;

// The small window-modal window shown while the importer runs: which file, how far, Cancel.
// It goes with the end of the import.
class SITELUNE_EXPORT ResourceImporterProgressWidget : public SLDialog
{
    Q_OBJECT
public:
    ResourceImporterProgressWidget(QWidget *parent, ResourcesImporter *importer);
    ~ResourceImporterProgressWidget() override;

    QProgressBar *progressBar() const { return mBar; }
    QLabel *informationLabel() const { return mInformation; }
    QPushButton *cancelButton() const { return mCancel; }

    // The import stops as its Cancel stops it, unasked.
    bool closeForTermination() override;

signals:
    void aborted();

public slots:
    void onProgress(int n, int total, const QString &nameFile);

private:
    QPointer<QWidget> mParentWidget;
    QProgressBar *mBar;
    QLabel *mInformation;
    QPushButton *mCancel;
};
