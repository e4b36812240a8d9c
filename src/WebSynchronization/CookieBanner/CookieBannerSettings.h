#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QColor>

class EntityLink;
class IndentedTextWriter;
class SynchronizationContext;

// The options of the cookie-consent banner shown on every page of the site.
class SITELUNE_EXPORT CookieBannerSettings : public MObject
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
    bool isCustomLinkEnabled() const { return mCustomLinkEnabled; }
    // The target of the learn-more link.
    EntityLink *link() const { return mLink; }
    QColor bannerColor() const { return mBannerColor; }
    void setBannerColor(const QColor &color) { mBannerColor = color; }
    QColor bannerTextColor() const { return mBannerTextColor; }
    void setBannerTextColor(const QColor &color) { mBannerTextColor = color; }
    QColor buttonColor() const { return mButtonColor; }
    void setButtonColor(const QColor &color) { mButtonColor = color; }
    QColor buttonTextColor() const { return mButtonTextColor; }
    void setButtonTextColor(const QColor &color) { mButtonTextColor = color; }

    // Writes the banner block into the page being written; nothing when disabled.
    void writeHtml(SynchronizationContext *context, IndentedTextWriter *writer) const;
    // The banner of the run's project into the page being written; nothing without project.
    static void writeProjectBanner(SynchronizationContext *context, IndentedTextWriter *writer);

private:
    // Binds its colour buttons to the colours of its copy.
    friend class EditionCookieBannerDialog;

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
