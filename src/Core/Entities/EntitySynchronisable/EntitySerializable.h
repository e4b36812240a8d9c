#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QString>

// A reference to a project entity by its key, kept by the editors' pickers.
class SITELUNE_EXPORT EntitySerializable : public Serializable
{
public:
    EntitySerializable();

    void sync() override;
    void copy(const Serializable &other) override;

    virtual QString entityKey() const;
    virtual bool isEmpty() const;

    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }

private:
    QString mKey;
};
