#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QWidget>

// A stack of pages of which one is shown; every index is checked against the page count, and
// a wrong one is logged and refused instead of reaching a missing page.
class SITELUNE_EXPORT StackedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StackedWidget(QWidget *parent = nullptr);

    // Adding a page always leaves the first page shown.
    int addWidget(QWidget *widget);
    int count() const { return mWidgets.size(); }
    QWidget *widget(int index) const { return mWidgets.value(index); }
    int indexOf(QWidget *widget) const { return mWidgets.indexOf(widget); }
    // 0, logged, when the index is out of range.
    int currentIndex() const;
    // Null, logged, when the index is out of range.
    QWidget *currentWidget() const;
    void setCurrentIndex(int index);
    void showOnly(QWidget *widget);

private:
    int mIndex = 0;
    QList<QWidget *> mWidgets;
};
