#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class ListHiddenItemWidget;
class MasquageButton;
class PageLayoutEditor;
class QLabel;
class QPushButton;

// Pop-up under the hiding button: lists the elements hidden on the current screen and shows
// the chosen ones again. It goes away as soon as the user clicks elsewhere.
class SITELUNE_EXPORT MasquagePanel : public QWidget
{
    Q_OBJECT
public:
    MasquagePanel(MasquageButton *button, PageLayoutEditor *editor);

    // Places the panel under its button, inside the main window, shows it and fills the list.
    void showPanel();

    ListHiddenItemWidget *list() const;
    QPushButton *unmaskButton() const;

public slots:
    void onItemSelectionChange();
    void unmaskSelectedElements();
    void updateListHiddenElements();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    MasquageButton *mButton;
    QPointer<PageLayoutEditor> mEditor;
    QPointer<QLabel> mDescription;
    QPointer<QPushButton> mUnmaskButton;
    QPointer<ListHiddenItemWidget> mList;
    bool mShowing = false;
};
