#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

// Base of the widgets placed in a MainToolBar, which tells them its icon and label sizes.
class ZARNKIT_EXPORT CustomMainToolBarWidget : public QWidget
{
    Q_OBJECT
public:
    enum SizeItem {
        SizeSmall = 0,
        SizeNormal = 1,
        SizeLarge = 2
    };

    explicit CustomMainToolBarWidget(QWidget *parent = nullptr);
    ~CustomMainToolBarWidget() override;

    virtual void setIconSize(const QSize &size);
    virtual void setLabelFontSize(CustomMainToolBarWidget::SizeItem size);
};
