#pragma once

#include "src/sitelune_global.h"

#include <QItemSelection>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ListView;
class PanelTreeView;
class QSplitter;
class VirtualStandardItem;

// The body of the resources explorer and of the picker: the tree on the left, the previews of
// the current folder on the right, their selections kept in step and offered as resource keys
// ("sl_images/photo.jpg"). Files and web addresses dropped on it are imported.
class SITELUNE_EXPORT WidgetResourcesExplorer : public QWidget
{
    Q_OBJECT
public:
    WidgetResourcesExplorer(QWidget *parent, int kind);

    QStringList selectedFiles() const { return mSelectedKeys; }
    void setCurrentItem(const QString &key);
    void setEditable(bool editable);
    void setReadOnly(bool readOnly);
    // True when no import runs or the user agreed to stop it (then stopped).
    bool confirmStopImport();

    int previewDisplay() const;
    void setPreviewDisplay(int display);
    int previewIconSize() const;
    void setPreviewIconSize(int size);

    int kind() const { return mKind; }
    PanelTreeView *panel() const;
    ListView *preview() const;
    QSplitter *splitter() const;

signals:
    void doubleClicked(VirtualStandardItem *item);
    void doubleClicked();
    void selectionChanged();

public slots:
    void onVirtualFolderChanged(VirtualStandardItem *item);
    void onFolderContentChange();
    void onTreeViewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onPreviewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsMime(const QMimeData *data) const;

    QPointer<PanelTreeView> mPanel;
    QPointer<ListView> mPreview;
    QPointer<QSplitter> mSplitter;
    QStringList mSelectedKeys;
    QString mSubFolder;
    int mKind;
};
