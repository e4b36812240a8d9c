#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

class BootstrapImageRef;
class ComponentBorder;
class ComponentMargin;
class EntityLink;
class EntityRefImage;

// The image component: a picture of the project resources, optionally with a roll-over
// picture, a tooltip per language, a link, an outer margin, a border and lazy loading.
class SITELUNE_EXPORT DataCompImage : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompImage(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString displayName(int screen) const override;
    QSize contentSize(SynchronizationContext *context) const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;
    bool needsPlaceholderHeight() const override;
    LocalizedData *newLangData() const override;

    BootstrapImageRef *images() const { return mImages; }
    EntityLink *link() const { return mLink; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    ComponentBorder *border() const { return mBorder; }
    bool isLazyLoad() const { return mLazyLoad; }
    void setLazyLoad(bool lazy) { mLazyLoad = lazy; }
    bool *lazyLoadValue() { return &mLazyLoad; }
    // Set by the last write: the picture's file did not read while its column asked another
    // width than the size held, which is then unknown until a write with the file there.
    bool awaitsPictureSize() const { return mSizeAwaitsFile; }

private:
    void keepMaxSizeInStep(MObjectContext *context);
    // One img element; the id only when asked for.
    void writeImg(IndentedTextWriter *writer, const QString &title, const QString &classes, const QString &url,
                  bool withId) const;

    BootstrapImageRef *mImages;
    EntityLink *mLink;
    ComponentMargin *mExternalMargin;
    ComponentBorder *mBorder;
    bool mLazyLoad = false;
    bool mSizeAwaitsFile = false;
};
