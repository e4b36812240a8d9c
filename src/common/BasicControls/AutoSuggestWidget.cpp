#include "AutoSuggestWidget.h"

#include <QHeaderView>
#include <QLineEdit>

AutoSuggestWidget::AutoSuggestWidget(QLineEdit *lineEdit)
    : QTreeWidget(lineEdit)
    , mLineEdit(lineEdit)
{
    setWindowFlags(Qt::Popup);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(lineEdit);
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

void AutoSuggestWidget::addSuggestion(const QString &suggestion)
{
    setUpdatesEnabled(false);
    auto *row = new QTreeWidgetItem(this);
    row->setText(0, suggestion);
    setCurrentItem(nullptr);
    setUpdatesEnabled(true);
}

QString AutoSuggestWidget::currentText() const
{
    const QTreeWidgetItem *row = currentItem();
    return row ? row->text(0) : QString();
}

void AutoSuggestWidget::showUnderEditor()
{
    if (!mLineEdit)
        return;
    move(mLineEdit->mapToGlobal(QPoint(0, mLineEdit->height())));
    setFocus(Qt::OtherFocusReason);
    show();
}

void AutoSuggestWidget::fitToRows()
{
    if (topLevelItemCount() == 0)
        return;
    if (mLineEdit)
        setMinimumWidth(mLineEdit->width());
    const int rowHeight = sizeHintForRow(0);
    setFixedHeight(rowHeight * qMin(topLevelItemCount(), 5) + 3);
    resizeColumnToContents(0);
    resizeColumnToContents(1);
    showUnderEditor();
}
