#pragma once

#include "src/sitelune_global.h"

#include "IntPropertyAccordingScreen.h"
#include "MObject/MObject.h"

#include <QColor>
#include <QStringList>
#include <QVector>

// A solid border per screen: corner radii (top-left, top-right, bottom-right, bottom-left)
// and side widths (top, right, bottom, left) in pixels, and a colour.
class SITELUNE_EXPORT ComponentBorder : public MObject
{
    Q_OBJECT
public:
    explicit ComponentBorder(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    IntPropertyAccordingScreen *radius() { return &mRadius; }
    const IntPropertyAccordingScreen *radius() const { return &mRadius; }
    IntPropertyAccordingScreen *width() { return &mWidth; }
    const IntPropertyAccordingScreen *width() const { return &mWidth; }
    QColor color() const { return mColor; }
    void setColor(const QColor &color) { mColor = color; }

    QVector<int> radiusValues(int screen) const;
    QVector<int> widthValues(int screen) const;
    // From the first four entries of the vector; the global flag is not changed.
    void setRadiusValues(int screen, const QVector<int> &values);
    void setWidthValues(int screen, const QVector<int> &values);
    void setGlobalRadiusValues(const QVector<int> &values);
    void setGlobalWidthValues(const QVector<int> &values);

    // "border-radius:4px 4px 0px 0px;"
    QString radiusCss(int screen) const;
    QString widthCss(int screen) const;
    // One declaration when global, else one per screen xs, sm, md, lg.
    QStringList radiusCssList() const;
    QStringList widthCssList() const;
    // "border-style: solid;border-color:<colour>;"
    QString styleCss() const;

private:
    IntPropertyAccordingScreen mRadius;
    IntPropertyAccordingScreen mWidth;
    QColor mColor = Qt::black;
};
