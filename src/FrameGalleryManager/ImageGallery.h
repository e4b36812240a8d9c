#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedItem.h"

#include <QString>

class EntityLink;

// One photo of an album: its file, its captions per site language and the link its caption
// opens.
class SITELUNE_EXPORT ImageGallery : public LocalizedItem
{
    Q_OBJECT
public:
    enum TextContentType { TemplateText = 1, CustomHtml = 2 };

    explicit ImageGallery(const QString &fileName = QString(), QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;

    QString fileName() const { return mFileName; }
    // The name the photo and its thumbnail are published under: shortened in previews.
    QString publishedFileName(bool preview) const;
    int textContentType() const { return mTextContentType; }
    void setTextContentType(int type) { mTextContentType = type; }
    EntityLink *link() const { return mLink; }

private:
    int mTextContentType = TemplateText;
    QString mFileName;
    EntityLink *mLink;
};
