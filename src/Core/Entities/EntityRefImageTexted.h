#pragma once

#include "src/sitelune_global.h"

#include "EntityRefImage.h"

// An image of a rich text, with its tooltip and inline style.
class SITELUNE_EXPORT EntityRefImageTexted : public EntityRefImage
{
    Q_OBJECT
public:
    explicit EntityRefImageTexted(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString tooltip() const { return mTooltip; }
    void setTooltip(const QString &tooltip) { mTooltip = tooltip; }
    QString style() const { return mStyle; }
    void setStyle(const QString &style) { mStyle = style; }
    bool skipImageScaling() const { return mSkipImageScaling; }
    void setSkipImageScaling(bool skip) { mSkipImageScaling = skip; }

    // The sizes a picture of a text is shown at were given on the content it had then, whose
    // shape its maximum size keeps. Once the content takes another shape, each size keeps its
    // width and takes the content's shape. A deliberate distortion of the same content stays.
    void followContentShape(const QSize &content);

private:
    QString mTooltip;
    QString mStyle;
    bool mSkipImageScaling = false;
};
