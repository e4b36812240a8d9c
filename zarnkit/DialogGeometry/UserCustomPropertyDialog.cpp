/*
 * Passes false to the Serializable base on construction and leaves copying and destruction to the
 * compiler's defaults.
 */
#include "UserCustomPropertyDialog.h"

UserCustomPropertyDialog::UserCustomPropertyDialog()
    : Serializable(false)
{
}

UserCustomPropertyDialog::UserCustomPropertyDialog(const UserCustomPropertyDialog &other) = default;

UserCustomPropertyDialog &UserCustomPropertyDialog::operator=(const UserCustomPropertyDialog &other) = default;

UserCustomPropertyDialog::~UserCustomPropertyDialog() = default;
