/*
 * Passes construction to Dialog and fixes the size on request.
 */
#include "SLDialog.h"

SLDialog::SLDialog(QWidget *parent, Qt::WindowFlags flags)
    : Dialog(parent, flags)
{
}

void SLDialog::fixSize(const QSize &size)
{
    setFixedSize(size.width(), size.height());
}
