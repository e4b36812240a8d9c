#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QStringList>

// A font family of the web-font catalogue used by the project.
class SITELUNE_EXPORT WebFont : public MObject
{
    Q_OBJECT
public:
    explicit WebFont(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    void setVariants(bool bold, bool italic)
    {
        mCanBeBold = bold;
        mCanBeItalic = italic;
    }
    // 0: a font of the web-font service.
    int type() const { return mType; }
    bool canBeBold() const { return mCanBeBold; }
    bool canBeItalic() const { return mCanBeItalic; }
    QStringList subsets() const { return mSubsets; }
    // The name followed by the stack of the first safe font.
    QString cssFontFamily() const;

private:
    QString mName;
    int mType = 0;
    bool mCanBeBold = false;
    bool mCanBeItalic = false;
    QStringList mSubsets;
};
