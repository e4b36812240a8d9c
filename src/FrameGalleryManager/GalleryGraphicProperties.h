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
    void setTextColor(const QColor &color) { mTextColor = color; }
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }
    int templateType() const { return mTemplateType; }
    void setTemplateType(int type) { mTemplateType = type; }
    QString customTemplate() const { return mCustomTemplate; }
    void setCustomTemplate(const QString &html) { mCustomTemplate = html; }

    // The custom template when chosen, even empty; else the classic one.
    QString bannerTemplate() const;
    // A div in the two colours holding the title in an h1 and the description in a p.
    static QString defaultTemplate();

private:
    int mBannerPosition = BannerBottom;
    QColor mTextColor = Qt::white;
    QColor mBackgroundColor = Qt::black;
    int mTemplateType = ClassicTemplate;
    QString mCustomTemplate;
};
