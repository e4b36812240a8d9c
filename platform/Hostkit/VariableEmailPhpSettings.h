#pragma once

#include "hostkit_global.h"

#include "Serializable/Serializable.h"

#include <QString>

// One header line added to the mails of the site's forms: a header name and its value, in
// which "[mail]" stands for the address the line is written for.
class HOSTKIT_EXPORT VariableEmailPhpSettings : public Serializable
{
public:
    VariableEmailPhpSettings();
    VariableEmailPhpSettings(const QString &name, const QString &value);
    VariableEmailPhpSettings(const VariableEmailPhpSettings &other) = default;
    VariableEmailPhpSettings &operator=(const VariableEmailPhpSettings &other) = default;
    ~VariableEmailPhpSettings() override;

    void sync() override;
    void copy(const Serializable &other) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    QString value() const { return mValue; }
    void setValue(const QString &value) { mValue = value; }

    bool operator==(const VariableEmailPhpSettings &other) const;
    bool operator!=(const VariableEmailPhpSettings &other) const { return !(*this == other); }

private:
    QString mName;
    QString mValue;
};
