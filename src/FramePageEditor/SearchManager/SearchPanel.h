#pragma once

#include "src/sitelune_global.h"

#include <QItemSelection>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class PageEditorStartContext;
class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;
class QVBoxLayout;
class VirtualTreeViewModel;

// The search box over the site's pages at the top of the page panel, with its result list,
// shown while the box holds text. The panel fills the result model with clones of the page
// tree's items and tells when a search starts and ends.
class SITELUNE_EXPORT SearchPanel : public QWidget
{
    Q_OBJECT
public:
    SearchPanel(QWidget *parent, VirtualTreeViewModel *pages);

    // Idle margins v, v, v, 0; searching margins v all round.
    void setPanelMargin(int v);
    void setSearchState(const PageEditorStartContext *context);
    // The message over the result list ("Search in progress..."); hidden when empty.
    void showMessage(const QString &text);
    // After a search: the "no result" message or the chosen result selected.
    void updateAfterSearch();

    QStandardItemModel *resultModel() const { return mResultModel; }
    QListView *resultView() const;
    QLineEdit *searchEdit() const;

signals:
    void searchChanged(const QString &text);
    void resultSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

public slots:
    // Selects the result of that page key; clears the selection when there is none.
    void select(const QString &key);

private slots:
    void onSearchChanged(const QString &text);
    void onTimeOut();

private:
    QPointer<QVBoxLayout> mLayout;
    QPointer<QLineEdit> mEdit;
    QPointer<QListView> mResultView;
    QPointer<QLabel> mMessage;
    QPointer<QWidget> mResults;
    QStandardItemModel *mResultModel;
    QPointer<VirtualTreeViewModel> mPages;
    QTimer mTimer;
    QMargins mIdleMargins = QMargins(12, 12, 12, 0);
    QMargins mSearchingMargins = QMargins(12, 12, 12, 12);
    QString mKeyToSelect;
};
