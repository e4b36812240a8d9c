#pragma once

#include "widgetry/widgetry_global.h"

#include <QPointer>
#include <QTreeWidget>

class QLineEdit;

// The suggestion popup of LineEditAutoSuggest: a two-column list without header that never
// takes the focus from its line edit.
class WIDGETRY_EXPORT LineEditAutoSuggestWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit LineEditAutoSuggestWidget(QLineEdit *lineEdit);

    void addSuggest(const QString &suggest);
    void clearSuggests();
    int suggestCount() const;
    QString currentSuggest() const;
    QStringList suggests() const;

    void updatePosition();
    void updateSuggestGeometry();

private:
    QPointer<QLineEdit> mLineEdit;
};
