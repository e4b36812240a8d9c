#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QSize>

class CompHtmlWriterContext;
class EntityRefImage;
class GradientProperties;
class SynchronizationContext;

// The background of a container, a text component or a page: nothing, a colour (the
// gradient's first colour) or an image with its display mode and anchor.
class SITELUNE_EXPORT ComponentBackground : public MObject
{
    Q_OBJECT
public:
    enum Type { NoBackground = 0, ColorBackground = 1, ImageBackground = 2 };
    enum DisplayMode { Cover = 0, Contain = 1, Constant = 2 };

    explicit ComponentBackground(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    bool isNone() const { return mType == NoBackground; }
    bool isColor() const { return mEnabled && mType == ColorBackground; }
    bool isImage() const { return mEnabled && mType == ImageBackground; }
    bool hasImage() const;

    QString positionCss() const;
    static QString displayModeName(int displayMode);

    // The declarations for a component being written.
    QString css(CompHtmlWriterContext *context) const;
    // The declarations for an element written by the site generator; with reducedImage, the
    // image is the reduced copy.
    QString css(SynchronizationContext *context, bool reducedImage) const;

    // Whether an image of that size is too large to be sent to small screens; the size that
    // fits goes into fittedSize.
    static bool fitToMaxPixels(const QSize &imageSize, QSize *fittedSize = nullptr);

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    int type() const { return mType; }
    void setType(int type) { mType = type; }
    int displayMode() const { return mDisplayMode; }
    void setDisplayMode(int mode) { mDisplayMode = mode; }
    int position() const { return mPosition; }
    void setPosition(int position) { mPosition = position; }
    bool fixedBackground() const { return mFixedBackground; }
    void setFixedBackground(bool fixed) { mFixedBackground = fixed; }
    bool lazyLoad() const { return mLazyLoad; }
    void setLazyLoad(bool lazy) { mLazyLoad = lazy; }
    GradientProperties *gradient() const { return mGradient; }
    EntityRefImage *image() const { return mImage; }

private:
    QString imageCss(const QString &url) const;
    void keepImageInShape();

    bool mEnabled = true;
    int mType = NoBackground;
    int mDisplayMode = Cover;
    int mPosition = 0;
    GradientProperties *mGradient;
    EntityRefImage *mImage;
    bool mFixedBackground = false;
    bool mLazyLoad = false;
};
