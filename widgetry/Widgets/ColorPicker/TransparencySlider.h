#pragma once

#include "widgetry/widgetry_global.h"

#include <QAbstractSpinBox>
#include <QPointer>
#include <QWidget>

class CustomSlider;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QSpinBox;

// Opacity in percent: a slider coupled to a spin box, with an optional label. Reports each
// value change and, through sliderReleased(), the end of every change by the user.
class WIDGETRY_EXPORT TransparencySlider : public QWidget
{
    Q_OBJECT
public:
    enum LabelMode {
        LabelText = 0,
        LabelIcon = 1,
        LabelNone = 2
    };

    explicit TransparencySlider(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    int value() const;

    void setLabelMode(LabelMode mode);
    LabelMode labelMode() const { return mLabelMode; }
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const;
    void setSliderButtonSymbols(QAbstractSpinBox::ButtonSymbols symbols);
    QAbstractSpinBox::ButtonSymbols sliderButtonSymbols() const;
    void setSliderVisible(bool visible);
    bool sliderIsVisible() const;
    void setHorizontalAlignment(Qt::Alignment alignment);
    // Also given to the slider, so that a size attribute reaches it.
    void setAttribute(Qt::WidgetAttribute attribute, bool on = true);

    QSize minimumSizeHint() const override;

signals:
    void sliderReleased();
    void valueChanged(int value);

public slots:
    // -1 shows the undefined state: 100 with the prefix "#" and no signal.
    void setValue(int value);
    void onOpacityChanged(int value);
    void onOpacityEdited(int value);

private:
    QBoxLayout *mLayout = nullptr;
    QHBoxLayout *mSliderLayout = nullptr;
    QPointer<QLabel> mLabel;
    QPointer<CustomSlider> mSlider;
    QPointer<QSpinBox> mSpinBox;
    LabelMode mLabelMode = LabelText;
};
