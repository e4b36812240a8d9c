#pragma once

#include "src/sitelune_global.h"

#include "IntPropertyAccordingScreen.h"

// Margin or padding of a box per screen: four values in CSS order top, right, bottom, left,
// in pixels.
class SITELUNE_EXPORT ComponentMargin : public IntPropertyAccordingScreen
{
    Q_OBJECT
public:
    explicit ComponentMargin(QObject *parent = nullptr);

    // One shorthand declaration of the global values when global, else one per screen
    // xs, sm, md, lg.
    QStringList cssDeclarations(const QString &name) const override;

    QVector<int> values(int screen) const;
    // From the first four entries of the vector.
    void setValues(int screen, const QVector<int> &values);
    bool isNullOnScreen(int screen) const;
    // Every value of every vector; the property becomes global.
    void resetGlobal(int value);
};
