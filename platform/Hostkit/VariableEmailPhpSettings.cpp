/*
 * A name and value pair that passes both strings to its serialization context under fixed keys,
 * and that can be copied and compared.
 */
#include "VariableEmailPhpSettings.h"

#include "Serializable/SContext.h"

VariableEmailPhpSettings::VariableEmailPhpSettings()
    : Serializable(false)
{
}

VariableEmailPhpSettings::VariableEmailPhpSettings(const QString &name, const QString &value)
    : Serializable(false)
    , mName(name)
    , mValue(value)
{
}

VariableEmailPhpSettings::~VariableEmailPhpSettings() = default;

void VariableEmailPhpSettings::sync()
{
    context()->sync(QStringLiteral("name"), mName);
    context()->sync(QStringLiteral("value"), mValue);
}

void VariableEmailPhpSettings::copy(const Serializable &other)
{
    // The assignment needs the same type on both sides; an object of another type is left to the
    // base class.
    if (const auto *variable = dynamic_cast<const VariableEmailPhpSettings *>(&other))
        *this = *variable;
    else
        Serializable::copy(other);
}

bool VariableEmailPhpSettings::operator==(const VariableEmailPhpSettings &other) const
{
    return mName == other.mName && mValue == other.mValue;
}
