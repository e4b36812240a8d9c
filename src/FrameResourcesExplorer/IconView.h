/*
 * Declares a static icon grid that owns its preview delegate and reports selection, double click
 * and Delete to its owner, which acts on them.
 */
#pragma once

#include "src/sitelune_global.h"

#include "DelegateItemPreview.h"

#include <QListView>
#include <QPointer>

// The thumbnail grid of the preview list.
class SITELUNE_EXPORT IconView : public QListView
{
    Q_OBJECT
public:
    explicit IconView(QWidget *parent = nullptr);

    void setFolder(const QString &folder);
    // One screenful of cells plus a margin row and column.
    void updateCacheSize();
    DelegateItemPreview *previewDelegate() const { return mDelegate; }
    // The selection still changes while blocked; sig_selectionChanged is held back and not sent
    // later.
    void setSelectionSignalsBlocked(bool blocked) { mSignalsBlocked = blocked; }

signals:
    void sig_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    // Hides the base signal of the same name, which carries an index.
    void doubleClicked();
    void removeElementRequested();

public slots:
    void repaintIconView();
    void onDoubleClicked(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    bool mSignalsBlocked = false;
    QPointer<DelegateItemPreview> mDelegate;
};
