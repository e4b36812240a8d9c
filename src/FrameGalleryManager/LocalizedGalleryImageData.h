#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedDataItem.h"

#include <QString>

class GalleryObject;
class ImageGallery;
class SynchronizationContext;

// The caption of one photo of an album in one site language.
class SITELUNE_EXPORT LocalizedGalleryImageData : public LocalizedDataItem
{
    Q_OBJECT
public:
    explicit LocalizedGalleryImageData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }
    QString description() const { return mDescription; }
    void setDescription(const QString &description) { mDescription = description; }
    QString html() const { return mHtml; }
    void setHtml(const QString &html) { mHtml = html; }

    // Title, one blank and description.
    QString plainText() const;
    QString fullTextContent() const override;

    // The caption HTML of the photo owning this entry: empty without title and description,
    // else the album's banner template filled in (type 1) or the entry's own HTML, wrapped in
    // the photo's link when it has one.
    QString bannerHtml(SynchronizationContext *context, const GalleryObject *album, const ImageGallery *photo) const;

private:
    QString mTitle;
    QString mDescription;
    QString mHtml;
};
