#include "CountryChooserDialog.h"

QString CountryChooserDialog::pixmapFlag(const QString &code)
{
    return QStringLiteral(":/zarnkit/flags-normal/") + code.toLower() + QStringLiteral(".png");
}
