/*
 * Declares the pop-up that lets the user choose a colour and hands the choice back through
 * colorSelected. ColorPickerButton creates one per opening with its current colour and
 * transparency setting, calls setParentDialog, then connects colorSelected to its own
 * onColorChanged. The child widgets are held through QPointer, so a pointer turns null when its
 * widget is destroyed. Forward declarations are enough for them here, which keeps their headers
 * out of this one.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QTimer>

class ColorPickerButton;
class ColorPreviewWidget;
class GrabMouseWidget;
class PaletteColorWiget;
class QLineEdit;
class QScreen;
class QToolButton;
class TransparencySlider;

// The pop-up chooser of a colour button: palette, preview, hexadecimal entry, opacity, picking
// on the screen and Qt's colour dialog with persistent custom colours.
class WIDGETRY_EXPORT ColorCtrlFrame : public QFrame
{
    Q_OBJECT
public:
    ColorCtrlFrame(ColorPickerButton *button, const QColor &initial, bool hasTransparencyChoice);
    ~ColorCtrlFrame() override;

    QColor initialColor() const { return mInitialColor; }
    void setInitialColor(const QColor &color, bool updateText);
    // Only remembers the dialog: Qt ownership is unchanged, and the QPointer member becomes null
    // if the dialog is destroyed first.
    void setParentDialog(QWidget *dialog) { mParentDialog = dialog; }
    // The parent dialog, else the button.
    QWidget *parentDialog() const;
    bool isGrabbing() const { return mGrabbing; }
    void enableWidgetsOfFrame(bool enable);

signals:
    // ColorPickerButton::onColorChanged receives this and raises the alpha to 255 when its button
    // offers no transparency choice.
    void colorSelected(const QColor &color);

public slots:
    void colorHighlighted(const QColor &color, bool updateText = true);
    void colorClicked(const QColor &color);
    void validateEditRgb(bool emitSignal = false);
    void onHexaColorTextEdited(const QString &text);
    void onValidHexaColor();
    void onSliderAlphaReleased();
    void onAlphaTimerTimedOut();
    void onCustomColor();
    void onGrabColor();
    void onTimoutGrab();
    void onGrabMouseMove(QMouseEvent *event);
    void onGrabMousePress(QMouseEvent *event);
    void onGrabKeyPress(QKeyEvent *event);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void grabCurrentColor();
    QColor grabScreenColor(const QPoint &globalPos);
    void updateGrabCursor();
    void commitGrab();
    void stopGrabbing();

    QPointer<ColorPickerButton> mButton;
    QPointer<QWidget> mParentDialog;
    // Fixed for the life of the frame: a later ColorPickerButton::setHasTransparencyChoice reaches
    // only the next frame opened.
    const bool mHasTransparencyChoice;
    bool mGrabbing = false;
    QColor mInitialColor;
    QColor mHighlightedColor;
    QColor mGrabbedColor;
    QPoint mGrabPos;
    QImage mScreenCapture;
    QPointer<QScreen> mCapturedScreen;
    QPointer<GrabMouseWidget> mGrabWindow;
    QTimer *mAlphaTimer;
    QTimer *mGrabTimer;

    QPointer<PaletteColorWiget> mPalette;
    QPointer<ColorPreviewWidget> mPreview;
    QPointer<QLineEdit> mHexEdit;
    QPointer<QToolButton> mApplyButton;
    QPointer<QToolButton> mPipetteButton;
    QPointer<QToolButton> mCustomColorButton;
    QPointer<TransparencySlider> mOpacity;
    QPointer<QToolButton> mCloseButton;
};
