#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// The entrance animation of a component: an effect name of the site's animation library.
class SITELUNE_EXPORT AnimationProperty : public MObject
{
    Q_OBJECT
public:
    explicit AnimationProperty(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    // Copied through its XML.
    bool copyDirect(const MObject *other) override;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    QString name() const { return mKey; }
    void setName(const QString &name) { mKey = name; }
    int duration() const { return mDuration; }
    void setDuration(int duration) { mDuration = duration; }

private:
    bool mEnabled = false;
    QString mKey = QStringLiteral("fadeIn");
    int mDuration = 1000;
};
