#pragma once

#include "src/sitelune_global.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>

class IconView;
class ModelImagePreview;
class QButtonGroup;
class QItemSelection;
class QItemSelectionModel;
class QStackedLayout;
class SliderListView;
class SortProxyPreviewModel;
class TableView;
class ToolBarSlrc;

// The preview pane of the resources explorer: the files of one folder as thumbnails (display
// 0) or as a detail table (display 1), two views over one model kept in step.
class SITELUNE_EXPORT ListView : public QWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    void setFolderFiles(const QString &folder, const QStringList &names);
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    void blockSelectionSignals(bool blocked);
    void clearSelection();
    QAbstractItemView *currentView() const;
    QItemSelectionModel *currentSelectionModel() const;
    int currentPreviewDisplay() const;
    int previewIconSize() const;
    // The slider and the two display buttons, on the tool bar's right side.
    void addDisplayControls(ToolBarSlrc *toolBar);

    IconView *iconView() const;
    TableView *tableView() const;
    ModelImagePreview *previewModel() const;
    SortProxyPreviewModel *proxyModel() const;
    SliderListView *slider() const;

signals:
    void sig_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void selectionChanged();
    void doubleClicked();
    void removeElementRequested();

public slots:
    void select(const QString &file);
    void setCurrentPreviewDisplay(int display);
    void setPreviewIconSize(int size);
    void onSelectionIconViewChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onSelectionTableViewChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    // Selects in the target the rows whose names are selected in the source.
    void bringInStep(QAbstractItemView *source, QAbstractItemView *target, bool fromTable);

    QPointer<IconView> mIconView;
    QPointer<TableView> mTableView;
    QPointer<ModelImagePreview> mModel;
    QPointer<SortProxyPreviewModel> mProxy;
    QPointer<QStackedLayout> mStack;
    QPointer<QButtonGroup> mButtons;
    QPointer<SliderListView> mSlider;
};
