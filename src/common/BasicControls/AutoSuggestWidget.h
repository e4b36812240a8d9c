#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestWidget.h"

// The pop-up list of LineEditAutoSuggest under its line edit; it never takes the focus away
// from the line edit.
class SITELUNE_EXPORT AutoSuggestWidget : public LineEditAutoSuggestWidget
{
    Q_OBJECT
public:
    explicit AutoSuggestWidget(QLineEdit *lineEdit);

    // Appends a row; afterwards no row is current.
    void addSuggestion(const QString &suggestion) { addSuggest(suggestion); }
    // The current row's text, empty without a current row.
    QString currentText() const { return currentSuggest(); }
    void showUnderEditor() { updatePosition(); }
    // At most five rows high, at least as wide as the line edit.
    void fitToRows();
};
