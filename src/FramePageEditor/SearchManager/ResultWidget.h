#pragma once

#include "src/sitelune_global.h"

#include <QItemSelection>
#include <QPointer>
#include <QWidget>

class QStandardItemModel;
class ResultIndicator;
class ResultListView;
class ResultProxyModel;

// The list of the pages a search found, sorted by title, with a message laid over it while
// the search runs or when it found nothing. Keyboard navigation wraps in both directions.
class SITELUNE_EXPORT ResultWidget : public QWidget
{
    Q_OBJECT
public:
    // Roles of a result row beside those of the page tree item it was cloned from.
    enum Roles {
        ResultRole = Qt::UserRole + 11,
        InContentRole = Qt::UserRole + 12,
        // The page key as the search reported it: the cloned tree roles point to a branch of
        // the tree, which a reload of the tree replaces.
        PageKeyRole = Qt::UserRole + 13
    };

    explicit ResultWidget(QWidget *parent = nullptr);

    QStandardItemModel *resultModel() const;
    ResultProxyModel *proxyModel() const;
    ResultListView *listView() const;
    ResultIndicator *indicator() const;

    // The indicator with that message over the list.
    void showIndicator(const QString &message);
    // Hidden when there are results, else "No result found !".
    void updateIndicator();
    // The page key of a row of the shown list.
    static QString pageKey(const QModelIndex &index);
    // The page key of the current row; empty when there is none.
    QString currentKey() const;

signals:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

public slots:
    void selectFirstKey();
    void keyUp();
    void keyDown();
    // Selects the first row of that page; clears the selection when there is none.
    void select(const QString &key);
    void onResultFocusIn();
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeCurrent(int row);

    QPointer<QStandardItemModel> mModel;
    QPointer<ResultProxyModel> mProxy;
    QPointer<ResultListView> mView;
    QPointer<ResultIndicator> mIndicator;
};
