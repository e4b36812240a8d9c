#pragma once

#include "widgetry/widgetry_global.h"

#include <QIcon>
#include <QLineEdit>
#include <QMargins>

// The inner field of SearchLineEdit: a magnifier icon drawn in its left margin.
class WIDGETRY_EXPORT PrivateLineEditSearch : public QLineEdit
{
    Q_OBJECT
public:
    explicit PrivateLineEditSearch(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateIconMargin();

    QIcon mIcon;
    QMargins mInitialMargins;
    int mRightMargin = 0;
};
