#pragma once

#include "MObject.h"

#include <QColor>

class EntityLink;

// The options of the cookie-consent banner shown on every page of the site.
class CookieBannerSettings : public MObject
{
    Q_OBJECT
public:
    enum Position { Bottom = 1, Top = 2, TopPushDown = 3, FloatingLeft = 4, FloatingRight = 5 };
    enum Layout { Block = 1, Classic = 2, Edgeless = 3 };

    explicit CookieBannerSettings(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    int position() const { return mPosition; }
    void setPosition(int position) { mPosition = position; }
    int layout() const { return mLayout; }
    void setLayout(int layout) { mLayout = layout; }
    // The target of the learn-more link.
    EntityLink *link() const { return mLink; }
    QColor bannerColor() const { return mBannerColor; }
    QColor bannerTextColor() const { return mBannerTextColor; }
    QColor buttonColor() const { return mButtonColor; }
    QColor buttonTextColor() const { return mButtonTextColor; }

private:
    bool mEnabled = false;
    int mPosition = Bottom;
    int mLayout = Block;
    bool mCustomLinkEnabled = false;
    EntityLink *mLink;
    QColor mBannerColor;
    QColor mBannerTextColor;
    QColor mButtonColor;
    QColor mButtonTextColor;
};
