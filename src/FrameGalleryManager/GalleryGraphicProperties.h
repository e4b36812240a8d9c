#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QColor>
#include <QString>

// How the caption banner of an album's photos is drawn.
class SITELUNE_EXPORT GalleryGraphicProperties : public Serializable
{
public:
    enum BannerPosition { BannerTop = 1, BannerBottom = 2 };
    enum TemplateType { ClassicTemplate = 1, CustomTemplate = 2 };

    GalleryGraphicProperties();

    void sync() override;
    void copy(const Serializable &other) override;

    int bannerPosition() const { return mBannerPosition; }
    void setBannerPosition(int position) { mBannerPosition = position; }
    QColor textColor() const { return mTextColor; }
    QColor backgroundColor() const { return mBackgroundColor; }
    int templateType() const { return mTemplateType; }
    QString customTemplate() const { return mCustomTemplate; }

private:
    int mBannerPosition = BannerBottom;
    QColor mTextColor = Qt::white;
    QColor mBackgroundColor = Qt::black;
    int mTemplateType = ClassicTemplate;
    QString mCustomTemplate;
};
