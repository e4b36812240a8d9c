#pragma once

#include "widgetry/widgetry_global.h"

#include "FlowLayout.h"

#include <QPointer>
#include <QWidget>

// A widget laid out by its own FlowLayout, never smaller than the layout's minimum size.
class WIDGETRY_EXPORT FlowLayoutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FlowLayoutWidget(QWidget *parent = nullptr, int margin = -1, int spacing = -1);

    FlowLayout *layout() const;

    void addWidget(QWidget *widget);
    void insertWidget(int index, QWidget *widget);
    int count() const;
    QLayoutItem *itemAt(int index) const;
    QList<QWidget *> allWidgets() const;
    void resetLayout();
    void deleteAllWidgetsFromLayout();
    void setSpacing(int spacing);
    void setMargin(int margin);

private:
    FlowLayout *mLayout = nullptr;
};
