/*
 * Wraps a FormularyEditionWidget in a titled dialog: the constructor hands the widget to the base,
 * and formWidget() casts it back from there.
 */
#include "FormularyEditionDialog.h"

#include "FormularyEditionWidget.h"

FormularyEditionDialog::FormularyEditionDialog(QWidget *parent, FormularyObject *form)
    : CommonEditionDialog(parent)
{
    setWindowTitle(tr("Formulary items edition"));
    setEditionWidget(new FormularyEditionWidget(this, form), 0, QStringLiteral("dialog_formulary_edition"));
}

FormularyEditionWidget *FormularyEditionDialog::formWidget() const
{
    return qobject_cast<FormularyEditionWidget *>(editionWidget());
}
