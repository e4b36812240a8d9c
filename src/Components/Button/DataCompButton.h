#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

#include <QColor>

class ComponentMargin;
class EntityLink;
class IntPropertyAccordingScreen;

// The first link button: a label and a tooltip per language, colours, a font, and a size and
// an alignment per screen.
class SITELUNE_EXPORT DataCompButton : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompButton(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    void initDefaultContent() override;
    bool isFullTextIndexed() const override { return mFullTextIndexed; }
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override { return false; }
    LocalizedData *newLangData() const override;

    QString buttonStyle(int screen) const;
    QString alignStyle(int screen) const;
    QString buttonHtml(CompHtmlWriterContext *context) const;

    // The label with "<" and ">" as entities, so that no tag can form around it.
    static QString labelForHtml(const QString &label);
    // The tooltip as the value of a double-quoted attribute.
    static QString tooltipForAttribute(const QString &tooltip);

    EntityLink *link() const { return mLink; }
    QString fontFamily() const { return mFontFamily; }
    void setFontFamily(const QString &family) { mFontFamily = family; }
    QColor colorText() const { return mColorText; }
    void setColorText(const QColor &color) { mColorText = color; }
    QColor colorBackground() const { return mColorBackground; }
    void setColorBackground(const QColor &color) { mColorBackground = color; }
    QColor colorBorder() const { return mColorBorder; }
    void setColorBorder(const QColor &color) { mColorBorder = color; }
    QColor colorActiveBackground() const { return mColorActiveBackground; }
    void setColorActiveBackground(const QColor &color) { mColorActiveBackground = color; }
    IntPropertyAccordingScreen *size() const { return mSize; }
    IntPropertyAccordingScreen *horizontalAlign() const { return mHorizontalAlign; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    void setFullTextIndexed(bool indexed) { mFullTextIndexed = indexed; }

private:
    friend class InspectorCompButton;

    // Whether size and alignment are both the same on the four screens.
    bool isUniformOnScreens() const;

    EntityLink *mLink;
    QString mFontFamily;
    QColor mColorText;
    QColor mColorBackground;
    QColor mColorBorder;
    QColor mColorActiveBackground;
    IntPropertyAccordingScreen *mSize;
    IntPropertyAccordingScreen *mHorizontalAlign;
    ComponentMargin *mExternalMargin;
    bool mFullTextIndexed = true;
};
