#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

class QAbstractButton;
class QHBoxLayout;

// The tool bar along the top of a frame: buttons on the left, the frame's own on the right.
class SITELUNE_EXPORT ToolBarFrame : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBarFrame(QWidget *parent = nullptr);

    void addButton(QAbstractButton *button);
    void addButtonRight(QAbstractButton *button);

private:
    QHBoxLayout *mLayout;
    int mLeftCount = 0;
};
