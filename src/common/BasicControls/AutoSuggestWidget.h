#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QTreeWidget>

class QLineEdit;

// The pop-up list of LineEditAutoSuggest under its line edit; it never takes the focus away
// from the line edit.
class SITELUNE_EXPORT AutoSuggestWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit AutoSuggestWidget(QLineEdit *lineEdit);

    // Appends a row; afterwards no row is current.
    void addSuggestion(const QString &suggestion);
    // The current row's text, empty without a current row.
    QString currentText() const;
    void showUnderEditor();
    // At most five rows high, at least as wide as the line edit.
    void fitToRows();

private:
    QPointer<QLineEdit> mLineEdit;
};
