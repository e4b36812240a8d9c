#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.h"

class AutoSuggestWidget;

namespace BasicControls {

// Type-ahead for a line edit: after a pause of 100 ms in typing, a background search of the
// known values fills a pop-up under the line edit, from which the user picks with the mouse
// or the keyboard. Child of the line edit.
class SITELUNE_EXPORT LineEditAutoSuggest : public ::LineEditAutoSuggest
{
    Q_OBJECT
public:
    explicit LineEditAutoSuggest(QLineEdit *lineEdit);

    // A search already running keeps its own copy.
    void setSuggestions(const QStringList &suggestions) { setPredefinedSuggests(suggestions); }
    QStringList suggestions() const { return predefinedSuggests(); }
    AutoSuggestWidget *popup() const;
    QTimer *timer() { return typingTimer(); }
};

} // namespace BasicControls
