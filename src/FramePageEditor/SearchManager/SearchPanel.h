#pragma once

#include "src/sitelune_global.h"

#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"

#include <QItemSelection>
#include <QMargins>
#include <QPointer>
#include <QWidget>

class QStandardItemModel;
class QVBoxLayout;
class ResultWidget;
class SearchEdit;

namespace SiteSearch {

// The search box over the site's pages at the top of the page panel, with its result list,
// shown while the box holds text. The page panel fills the result model with clones of the
// page tree's items and tells when a search starts and ends.
class SITELUNE_EXPORT SearchPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SearchPanel(QWidget *parent = nullptr);

    // Idle margins v, v, v, 0; searching margins v all round.
    void setPanelMargin(int v);
    // Runs the context's search; its page is selected when that search finishes.
    void setSearchState(const PageEditorStartContext &context);
    // After a search: the "no result" message, then the context's page or the first result
    // selected.
    void updateAfterSearch();

    // Shows a place found elsewhere: in the open page editor when there is one, else through
    // the project desktop, closing the frames above it.
    static void openStartContext(const PageEditorStartContext &context);

    QStandardItemModel *resultModel() const;
    ResultWidget *resultWidget() const;
    SearchEdit *searchEdit() const;

signals:
    void searchChanged(const QString &text);
    void resultSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

public slots:
    // Selects the result of that page key; clears the selection when there is none.
    void select(const QString &key);
    void onSearchChanged(const QString &text);
    void onKeyDownPressed();
    void onKeyUpPressed();
    void onKeyReturnPressed();

private:
    QPointer<QVBoxLayout> mLayout;
    QPointer<SearchEdit> mSearchEdit;
    QPointer<ResultWidget> mResultWidget;
    QMargins mIdleMargins = QMargins(12, 12, 12, 0);
    QMargins mSearchingMargins = QMargins(12, 12, 12, 12);
    PageEditorStartContext mContext;
};

} // namespace SiteSearch
