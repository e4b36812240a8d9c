#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QScrollArea>

// White scroll area around an item view; it is the view's auto-scroll area while rows are dragged.
class SITELUNE_EXPORT ItemScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ItemScrollArea(QWidget *parent = nullptr);

    void setItemWidget(QWidget *widget);
    QWidget *itemWidget() const { return mItemWidget; }
    // Also takes drops only while editable.
    void setReadOnly(bool readOnly);
    // True when the viewport holds no item (or there is no viewport).
    bool isEmpty() const;

private:
    QPointer<QWidget> mItemWidget;
};
