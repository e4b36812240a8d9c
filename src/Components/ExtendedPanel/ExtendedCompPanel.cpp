#include "ExtendedCompPanel.h"

#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"

ExtendedCompPanel::ExtendedCompPanel(QWidget *parent, PageLayoutEditor *editor, QWidget *button)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
    , mEditor(editor)
{
    setFrameShape(QFrame::StyledPanel);
    resize(300, 200);
    if (button)
        move(button->mapToGlobal(QPoint(button->width(), 0)));
    show();
}
