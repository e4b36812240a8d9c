#pragma once

#include "src/sitelune_global.h"

#include "ToolBarSlrcLook.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>

class ButtonSlrc;
class QLayout;

// A horizontal bar of ButtonSlrc in a left and a right group; every button added takes the
// bar's button style but keeps its own icons.
class SITELUNE_EXPORT ToolBarSlrc : public QWidget
{
    Q_OBJECT
public:
    enum Position { Left = 1, Right = 2 };

    explicit ToolBarSlrc(QWidget *parent = nullptr);

    // Position 2 is the right group; any other value the left one.
    void addButton(ButtonSlrc *button, int position);
    void addLayout(QLayout *layout, int position);
    void addSpacing(int pixels, int position);

    static ToolBarSlrcLook defaultLook();
    const ToolBarSlrcLook &look() const { return mLook; }

    QHBoxLayout *leftLayout() const { return mLeft; }
    QHBoxLayout *rightLayout() const { return mRight; }

private:
    QHBoxLayout *group(int position) const;

    QPointer<QHBoxLayout> mLeft;
    QPointer<QHBoxLayout> mRight;
    ToolBarSlrcLook mLook;
};
