/*
 * Holds the settings that decide how an image is published and plugs them into Serializable
 * through sync() and copy(). The setters store what they are given, without a range check, and the
 * matching getters return it unchanged. outputSize() and signature() reduce these settings to one
 * size and one comparable string.
 */
#pragma once

#include "src/sitelune_global.h"

#include "Serializable/Serializable.h"

#include <QSize>
#include <QString>

// How an image is published: its size limits, rotation and scaling.
class SITELUNE_EXPORT ImageTransformation : public Serializable
{
public:
    enum Scaling { NormalScaling = 0, DoubleScaling = 1, SkipScaling = 2 };

    ImageTransformation();

    void sync() override;
    void copy(const Serializable &other) override;

    // Differs whenever a published property differs.
    QString signature() const;
    // The fixed size when one is set, else the maximum size.
    QSize outputSize() const;

    static QString labelPrefered();
    static QString labelDouble();
    static QString labelNone();
    static QString labelWarningPreferedScaling();
    static QString labelWarningDoubleScaling();
    static QString labelWarningNoScaling();

    QSize maxSize() const { return mMaxSize; }
    void setMaxSize(const QSize &size) { mMaxSize = size; }
    QSize fixedSize() const { return mFixedSize; }
    void setFixedSize(const QSize &size) { mFixedSize = size; }
    int rotation() const { return mRotation; }
    void setRotation(int rotation) { mRotation = rotation; }
    bool percentMode() const { return mPercentMode; }
    void setPercentMode(bool on) { mPercentMode = on; }
    double percentage() const { return mPercentage; }
    void setPercentage(double percentage) { mPercentage = percentage; }
    bool keepRatio() const { return mKeepRatio; }
    void setKeepRatio(bool keep) { mKeepRatio = keep; }
    int imageScaling() const { return mImageScaling; }
    void setImageScaling(int scaling) { mImageScaling = scaling; }
    // Gives the address of the member itself: a write through it changes the setting without
    // setImageScaling(), and the pointer is valid only while this object lives.
    int *imageScalingValue() { return &mImageScaling; }

private:
    // Default-constructed as -1 by -1, for which QSize::isValid() is false, whereas 0 by 0 counts
    // as valid.
    QSize mMaxSize;
    QSize mFixedSize;
    int mRotation = 0;
    bool mPercentMode = false;
    double mPercentage = 0;
    bool mKeepRatio = true;
    // Held as an int, so the type does not limit it to the values of Scaling.
    int mImageScaling = NormalScaling;
};
