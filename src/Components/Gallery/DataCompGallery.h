#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponentSynchronizable.h"

class ComponentMargin;
class EntityRefGallery;
class IndentedTextWriter;
class IntPropertyAccordingScreen;
class Project;

// An album shown as a grid of thumbnails, each opening its photo in the page's lightbox.
class SITELUNE_EXPORT DataCompGallery : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    explicit DataCompGallery(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    int heightCalculationMode() const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;
    QString displayName(int screen) const override;
    QList<EntitySynchronisable *> synchronizableEntities(SynchronizationContext *context) override;

    static QString bindClass();
    static QString noThumbsClass();
    QString colContainerId() const;
    QString rowId() const;

    // The first spacing value of the screen.
    int spacing(int screen) const;
    // The column count of the screen as the inspector offers it: a divisor of 12, 3 for a
    // count of 0 or less, 12 above 12.
    int columnCount(int screen) const;
    static int roundedColumnCount(int count);

    // Sizes the generated thumbnails after the widest published column.
    void prepareGalleryReference(Project *project);
    void writeSpacingCss(SynchronizationContext *context);
    // The lightbox every page holding an album opens its photos in.
    static void writeLightboxMarkup(IndentedTextWriter *writer);

    EntityRefGallery *gallery() const { return mGallery; }
    IntPropertyAccordingScreen *spacingProperty() const { return mSpacing; }
    IntPropertyAccordingScreen *columnCountProperty() const { return mColumnCount; }
    bool noIndicator() const { return mNoIndicator; }
    void setNoIndicator(bool on) { mNoIndicator = on; }
    bool &noIndicatorRef() { return mNoIndicator; }

    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    EntityRefGallery *mGallery;
    IntPropertyAccordingScreen *mSpacing;
    IntPropertyAccordingScreen *mColumnCount;
    ComponentMargin *mExternalMargin;
    bool mNoIndicator = false;
};
