#pragma once

#include "widgetry/widgetry_global.h"

#include <QLayout>
#include <QList>
#include <QStyle>

// Places items left to right and wraps to a new line at the right edge; the height follows
// from the width. One spacing value serves both directions; below 0 the parent's default
// applies.
class WIDGETRY_EXPORT FlowLayout : public QLayout
{
    Q_OBJECT
public:
    explicit FlowLayout(QWidget *parent, int margin = -1, int spacing = -1);
    explicit FlowLayout(int margin = -1, int spacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

    int horizontalSpacing() const;
    int verticalSpacing() const;
    void setSpacing(int spacing);
    int spacing() const;

    // Past the end, the widget goes last.
    void insertWidget(int index, QWidget *widget);
    // Depth first through nested layouts.
    QList<QWidget *> allWidgets() const;
    static QList<QWidget *> allWidgets(const QLayout *layout);
    // Nested layouts are deleted, widgets only removed.
    void resetLayout();
    void deleteAllWidgetsFromLayout();

private:
    int doLayout(const QRect &rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem *> mItems;
    int mHorizontalSpacing;
    int mVerticalSpacing;
};
