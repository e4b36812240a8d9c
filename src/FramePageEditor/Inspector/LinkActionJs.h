#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// The JavaScript text a link runs when it is clicked.
class SITELUNE_EXPORT LinkActionJs : public MObject
{
    Q_OBJECT
public:
    explicit LinkActionJs(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString script() const { return mScript; }
    void setScript(const QString &script) { mScript = script; }
    QString *scriptPointer() { return &mScript; }
    bool isEmpty() const { return mScript.isEmpty(); }

private:
    QString mScript;
};
