#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

// What the template choice and the rename dialog edit for the project chooser: the name, and
// the template a new project starts from. A dialog works on its own copy and hands it back
// with copyFrom() when accepted.
class SITELUNE_EXPORT ProjectInformation : public MObject
{
    Q_OBJECT
public:
    explicit ProjectInformation(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool isNew() const { return mIsNew; }
    void setNew(bool isNew) { mIsNew = isNew; }
    // The name may not be changed.
    bool isReadOnly() const { return mReadOnly; }
    void setReadOnly(bool readOnly) { mReadOnly = readOnly; }
    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    // A template folder's name; empty for the empty website.
    QString templateName() const { return mTemplate; }
    void setTemplateName(const QString &name) { mTemplate = name; }

private:
    bool mIsNew = true;
    bool mReadOnly = false;
    QString mName;
    QString mTemplate;
};
