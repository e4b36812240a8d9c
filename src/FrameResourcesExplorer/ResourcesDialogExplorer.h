#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class QDialogButtonBox;
class VirtualStandardItem;
class WidgetResourcesExplorer;

// The modal picker of a project image or file: imports and new folders are possible, deleting
// is not. Accepting needs a selection; closing while an import runs asks before stopping it.
class SITELUNE_EXPORT ResourcesDialogExplorer : public Dialog
{
    Q_OBJECT
public:
    ResourcesDialogExplorer(QWidget *parent, int kind, const QString &startKey = QString());

    QStringList selectedFiles() const;
    QString selectedFile() const;

    WidgetResourcesExplorer *explorer() const;
    QDialogButtonBox *buttonBox() const;

    // A termination request stops the import as its Stop does, without asking, and ends the
    // picker as its Cancel does: a choice not made yet is no work to keep.
    bool closeForTermination() override;

public slots:
    void accept() override;
    void reject() override;
    void ensureVisibleCurrentItem();
    void onSelectionChanged();
    void onDoubleClicked();
    void onDoubleClicked(VirtualStandardItem *item);

private:
    QPointer<WidgetResourcesExplorer> mExplorer;
    QPointer<QDialogButtonBox> mButtons;
    QString mStartKey;
};
