/*
 * Shows the suggestions in a popup window while typing goes on in the line edit. The owner clears
 * the list, adds each suggestion as it arrives and, when the search ends, has the popup sized to
 * its rows.
 */
#include "LineEditAutoSuggestWidget.h"

#include <QHeaderView>
#include <QLineEdit>

LineEditAutoSuggestWidget::LineEditAutoSuggestWidget(QLineEdit *lineEdit)
    : QTreeWidget(lineEdit)
    , mLineEdit(lineEdit)
{
    // Makes the child a window of its own, still owned by the line edit.
    setWindowFlags(Qt::Popup);
    setFocusPolicy(Qt::NoFocus);
    // A setFocus() on the popup goes to the line edit.
    setFocusProxy(lineEdit);
    // itemEntered(), by which the owner highlights the row under the mouse, is only emitted with
    // tracking on.
    setMouseTracking(true);
    setColumnCount(2);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->hide();
}

void LineEditAutoSuggestWidget::addSuggest(const QString &suggest)
{
    setUpdatesEnabled(false);
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, suggest);
    setCurrentItem(topLevelItem(0));
    // Ends with no current item, so that Enter keeps the typed text until the user highlights a
    // row.
    setCurrentItem(nullptr);
    setUpdatesEnabled(true);
}

void LineEditAutoSuggestWidget::clearSuggests()
{
    clear();
}

int LineEditAutoSuggestWidget::suggestCount() const
{
    return topLevelItemCount();
}

QString LineEditAutoSuggestWidget::currentSuggest() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->text(0) : QString();
}

QStringList LineEditAutoSuggestWidget::suggests() const
{
    QStringList texts;
    for (int i = 0; i < topLevelItemCount(); ++i)
        texts << topLevelItem(i)->text(0);
    return texts;
}

void LineEditAutoSuggestWidget::updatePosition()
{
    if (!mLineEdit)
        return;
    // A window is placed in screen coordinates, hence the mapping of the edit's lower left corner.
    move(mLineEdit->mapToGlobal(QPoint(0, mLineEdit->height())));
    setFocus();
    show();
}

void LineEditAutoSuggestWidget::updateSuggestGeometry()
{
    if (!mLineEdit)
        return;
    setMinimumWidth(mLineEdit->width());
    // At most five rows show and the rest scroll: with rows 20 high, 11 suggestions give 20 * 5 +
    // 3 = 103. Row 0 can stand for all because the row heights are uniform.
    const int rows = qMin(5, topLevelItemCount());
    setFixedHeight(sizeHintForRow(0) * rows + 3);
    resizeColumnToContents(0);
    resizeColumnToContents(1);
    updatePosition();
}
