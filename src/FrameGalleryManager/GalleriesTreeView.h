#pragma once

#include "src/sitelune_global.h"

#include "src/common/VirtualTreeView/VirtualTreeView.h"

#include <QPointer>

class GallerySortFilterProxyModel;
class VirtualStandardItem;

// The project's photo albums as a tree of virtual folders: one item per album folder, shown
// under its title, placed in the folder its side file names.
class SITELUNE_EXPORT GalleriesTreeView : public VirtualTreeView
{
    Q_OBJECT
public:
    explicit GalleriesTreeView(QWidget *parent = nullptr);

signals:
    void selectionChanged(const QString &key);
    void requestRemoveSelectedElements();

public slots:
    void onSelectionChanged(VirtualStandardItem *item);
    void reloadTreeview();
    void updateAllItems() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<GallerySortFilterProxyModel> mProxy;
};
