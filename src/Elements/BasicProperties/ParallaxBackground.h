#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

class ComponentBackground;
class SynchronizationContext;

// Parallax scrolling of a container's background image: 100 is no effect, below 100 the
// intensity / 100 is the speed handed to the site's parallax script.
class SITELUNE_EXPORT ParallaxBackground : public MObject
{
    Q_OBJECT
public:
    explicit ParallaxBackground(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    // A covering background image.
    static bool isPossible(const ComponentBackground *background);
    bool isActive(const ComponentBackground *background) const;
    // The attributes of the container's div; empty when the effect is off or the image is
    // not published.
    QString htmlAttributes(SynchronizationContext *context, const ComponentBackground *background) const;

    int intensity() const { return mIntensity; }
    void setIntensity(int intensity) { mIntensity = intensity; }

private:
    int mIntensity = 100;
};
