#pragma once

#include "src/sitelune_global.h"
#include "src/common/VirtualTreeView/VirtualTreeView.h"

#include <QPointer>

class ResourceSortFilterProxyModel;

// The project's images (kind 0) or other files (kind 1) as a virtual tree over one folder of
// the resources folder. A resource still used somewhere in the project is never deleted.
class SITELUNE_EXPORT ResourcesTreeView : public VirtualTreeView
{
    Q_OBJECT
public:
    enum Kind { Images = 0, Files = 1 };

    ResourcesTreeView(QWidget *parent, const QString &subFolder, int kind);

    // *.jpeg, *.jpg, *.gif, *.png, *.svg
    static QStringList imageNameFilters();
    int kind() const { return mKind; }
    QString subFolder() const { return mSubFolder; }

    bool canRemove(QStandardItem *item, bool showMessage) override;
    [[nodiscard]] bool removeItem(QStandardItem *item) override;
    // Deletes the file and its side file; false when the file stays.
    [[nodiscard]] bool removeResourceFile(QStandardItem *item, QString *error = nullptr);

public slots:
    void reloadTreeview();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ResourceSortFilterProxyModel> mProxy;
    QString mSubFolder;
    int mKind;
};
