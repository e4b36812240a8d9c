/*
 * Puts the menu editor inside a dialog. Editing and saving stay in the embedded MenuEditionWidget,
 * which menuWidget() gets back by casting the base's edition widget.
 */
#include "MenuEditionDialog.h"

#include "MenuEditionWidget.h"

#include <QVBoxLayout>

MenuEditionDialog::MenuEditionDialog(QWidget *parent, MenuObject *menu)
    : CommonEditionDialog(parent)
{
    setWindowTitle(tr("Menu items edition"));
    QVBoxLayout *layout =
        setEditionWidget(new MenuEditionWidget(this, menu), 0, QStringLiteral("dialog_menu_edition"));
    layout->setContentsMargins(12, 0, 12, 12);
    setMinimumSize(700, 500);
}

MenuEditionWidget *MenuEditionDialog::menuWidget() const
{
    return qobject_cast<MenuEditionWidget *>(editionWidget());
}
