#pragma once

#include "Serializable.h"

#include <QString>

// A reference to a project entity by its key, kept by the editors' pickers.
class EntitySerializable : public Serializable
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
