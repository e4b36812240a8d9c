#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

// One header variable of the mails of a server's forms: a name and its value.
class SITELUNE_EXPORT EmailVariableSettings : public MObject
{
    Q_OBJECT
public:
    explicit EmailVariableSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    QString value() const { return mValue; }
    void setValue(const QString &value) { mValue = value; }
    QString *nameValue() { return &mName; }
    QString *valueValue() { return &mValue; }

private:
    QString mName;
    QString mValue;
};
