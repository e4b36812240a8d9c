/*
 * Looks each text up through tr() at every call, so the result follows the translator installed at
 * that moment.
 */
#include "CommonMessages.h"

QString CommonMessages::labelButtonModify()
{
    return tr("Modify");
}

QString CommonMessages::labelButtonOpen()
{
    return tr("Open");
}

QString CommonMessages::labelButtonRemove()
{
    return tr("Remove");
}

QString CommonMessages::labelCurrency()
{
    return tr("Currency");
}

QString CommonMessages::messageAbortedByUser()
{
    return tr("Operation Aborted by user");
}
