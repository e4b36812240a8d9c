#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

// The .htaccess settings of a site: whether the site has one, the user's own lines and the
// optional blocks.
class SITELUNE_EXPORT Htaccess : public MObject
{
    Q_OBJECT
public:
    // First line of every .htaccess the program writes (18 characters); the publisher deletes
    // a remote .htaccess only when it holds this line.
    static constexpr const char GeneratedMarkerLine[] = "# Made by Sitelune";
    // Identifies a .htaccess written on the server for the shop (12 characters).
    static constexpr const char ShopMarker[] = "#SL-ESHOP-HT";

    explicit Htaccess(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    QString value() const { return mValue; }
    void setValue(const QString &value) { mValue = value; }
    bool cacheServerOptimization() const { return mCacheServerOptimization; }
    void setCacheServerOptimization(bool on) { mCacheServerOptimization = on; }
    bool ecwidRewriting() const { return mEcwidRewriting; }
    void setEcwidRewriting(bool on) { mEcwidRewriting = on; }

private:
    bool mCacheServerOptimization = false;
    bool mEcwidRewriting = false;
    QString mValue;
    bool mEnabled = false;
};
