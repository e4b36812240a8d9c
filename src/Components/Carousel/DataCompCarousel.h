#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponentSynchronizable.h"

#include <QColor>
#include <QSize>

class ComponentMargin;
class EntityRefGallery;
class IndentedTextWriter;
class IntPropertyAccordingScreen;
class Project;

// An album shown as an automatic slide show: a hidden link telling the site's gallery script
// where the album's photo list is, and the carousel container the script fills.
class SITELUNE_EXPORT DataCompCarousel : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    enum CoverMode { Cover = 0, Contain = 1 };

    explicit DataCompCarousel(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QSize contentSize(SynchronizationContext *context) const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;
    QString displayName(int screen) const override;
    QList<EntitySynchronisable *> synchronizableEntities(SynchronizationContext *context) override;

    QString linkIdPrefix() const;
    QString linkId() const;
    // Height over width in percent, "g" with 4 digits; a ratio with a side not positive is square.
    QString ratioPercent() const;
    // The ratio as laid out: a side that is not positive makes it square.
    QSize usableRatio() const;

    // Sizes the thumbnails and photos generated for the album after the bloc's published width.
    void prepareGalleryReference(Project *project);
    void writeRatioCss(SynchronizationContext *context);
    void writeCarouselMarkup(IndentedTextWriter *writer) const;

    EntityRefGallery *gallery() const { return mGallery; }
    bool autostart() const { return mAutostart; }
    void setAutostart(bool on) { mAutostart = on; }
    int coverMode() const { return mCoverMode; }
    void setCoverMode(int mode) { mCoverMode = mode; }
    int durationInterslide() const { return mDurationInterslide; }
    void setDurationInterslide(int seconds) { mDurationInterslide = seconds; }
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    bool hideThumbs() const { return mHideThumbs; }
    void setHideThumbs(bool hide) { mHideThumbs = hide; }
    QSize ratio() const { return mRatio; }
    void setRatio(const QSize &ratio) { mRatio = ratio; }
    bool ratioMode() const { return mRatioMode; }
    void setRatioMode(bool on) { mRatioMode = on; }
    IntPropertyAccordingScreen *fixedHeight() const { return mFixedHeight; }
    bool startWithOverlay() const { return mStartWithOverlay; }
    void setStartWithOverlay(bool on) { mStartWithOverlay = on; }

    // The members the inspector's controls edit in place.
    int &coverModeRef() { return mCoverMode; }
    bool &hideThumbsRef() { return mHideThumbs; }
    int &durationInterslideRef() { return mDurationInterslide; }
    bool &autostartRef() { return mAutostart; }
    bool &startWithOverlayRef() { return mStartWithOverlay; }
    QColor &backgroundColorRef() { return mBackgroundColor; }

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    EntityRefGallery *mGallery;
    bool mAutostart = true;
    int mCoverMode = Cover;
    int mDurationInterslide = 5;
    ComponentMargin *mExternalMargin;
    QColor mBackgroundColor = Qt::transparent;
    bool mHideThumbs = false;
    QSize mRatio = QSize(16, 9);
    bool mRatioMode = false;
    IntPropertyAccordingScreen *mFixedHeight;
    bool mStartWithOverlay = false;
};
