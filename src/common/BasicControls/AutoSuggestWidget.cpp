/*
 * Adapts the base suggestion list, fitting its geometry only when it has rows.
 */
#include "AutoSuggestWidget.h"

AutoSuggestWidget::AutoSuggestWidget(QLineEdit *lineEdit)
    : LineEditAutoSuggestWidget(lineEdit)
{
}

void AutoSuggestWidget::fitToRows()
{
    if (suggestCount() > 0)
        updateSuggestGeometry();
}
