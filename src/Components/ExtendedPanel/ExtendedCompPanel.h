#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ButtonItemGenerator;
class PageLayoutEditor;

// The pop-up panel of additional components, shown under the palette button that opened it.
// Its buttons are palette buttons; it hides while a drag from one of them is under way and
// goes away when the drag ends or when it loses the activation.
class SITELUNE_EXPORT ExtendedCompPanel : public QWidget
{
    Q_OBJECT
public:
    ExtendedCompPanel(QWidget *parent, PageLayoutEditor *editor, QWidget *button);

    void showBelow();

    PageLayoutEditor *layoutEditor() const { return mEditor; }
    QList<ButtonItemGenerator *> buttons() const { return mButtons; }
    bool isDragging() const { return mDragging; }

public slots:
    void onButtonDragEnter();
    void onButtonDragFinished();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<PageLayoutEditor> mEditor;
    QPointer<QWidget> mBelow;
    QList<ButtonItemGenerator *> mButtons;
    bool mPositioning = false;
    bool mDragging = false;
};
