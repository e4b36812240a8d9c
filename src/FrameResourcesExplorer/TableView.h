/*
 * Declares a table view that reports selection changes, double clicks and the Delete key as
 * signals, with a switch for the first.
 */
#pragma once

#include "src/sitelune_global.h"

#include <QTableView>

// The detail table of the preview list: name, size and dimensions, sortable.
class SITELUNE_EXPORT TableView : public QTableView
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);

    // Unlike blockSignals(), this leaves the view's other signals alone. Calls are not counted:
    // one false ends the blocking.
    void setSelectionSignalsBlocked(bool blocked) { mSignalsBlocked = blocked; }

signals:
    void sig_selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void doubleClicked();
    void removeElementRequested();

public slots:
    void onDoubleClicked(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    bool mSignalsBlocked = false;
};
