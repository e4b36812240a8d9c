/*
 * Builds the suggestion pop-up together with its base class, so popup() can cast the pointer back
 * without a check.
 */
#include "LineEditAutoSuggest.h"

#include "AutoSuggestWidget.h"

namespace BasicControls {

LineEditAutoSuggest::LineEditAutoSuggest(QLineEdit *lineEdit)
    : ::LineEditAutoSuggest(lineEdit, new AutoSuggestWidget(lineEdit))
{
}

AutoSuggestWidget *LineEditAutoSuggest::popup() const
{
    return static_cast<AutoSuggestWidget *>(::LineEditAutoSuggest::popup());
}

} // namespace BasicControls
