#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

#include <QColor>

class ComponentMargin;
class EntityLink;
class IntPropertyAccordingScreen;

// The newer link button: a flex box whose font size, minimum sizes and corner radius are set
// in pixels per screen, with its own text colour under the pointer. Its look comes entirely
// from its CSS.
class SITELUNE_EXPORT DataCompButtonV2 : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompButtonV2(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    void initDefaultContent() override;
    bool isFullTextIndexed() const override { return mFullTextIndexed; }
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override { return false; }
    LocalizedData *newLangData() const override;

    QString justifyStyle(int screen) const;
    QString buttonHtml(CompHtmlWriterContext *context) const;

    EntityLink *link() const { return mLink; }
    QString fontFamily() const { return mFontFamily; }
    void setFontFamily(const QString &family) { mFontFamily = family; }
    QColor colorText() const { return mColorText; }
    void setColorText(const QColor &color) { mColorText = color; }
    QColor colorActiveText() const { return mColorActiveText; }
    void setColorActiveText(const QColor &color) { mColorActiveText = color; }
    IntPropertyAccordingScreen *size() const { return mSize; }
    IntPropertyAccordingScreen *horizontalAlign() const { return mHorizontalAlign; }
    IntPropertyAccordingScreen *minHeight() const { return mMinHeight; }
    IntPropertyAccordingScreen *minWidth() const { return mMinWidth; }
    IntPropertyAccordingScreen *radius() const { return mRadius; }
    // Box-model records, found by the inspector through their kind.
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    friend class InspectorCompButtonV2;

    EntityLink *mLink;
    QString mFontFamily;
    QColor mColorText;
    QColor mColorBackground;
    QColor mColorBorder;
    QColor mColorActiveBackground;
    QColor mColorActiveText;
    IntPropertyAccordingScreen *mSize;
    IntPropertyAccordingScreen *mHorizontalAlign;
    IntPropertyAccordingScreen *mMinHeight;
    IntPropertyAccordingScreen *mMinWidth;
    IntPropertyAccordingScreen *mRadius;
    ComponentMargin *mExternalMargin;
    bool mFullTextIndexed = true;
};
