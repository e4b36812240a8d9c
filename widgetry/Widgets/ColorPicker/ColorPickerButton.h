#pragma once

#include "widgetry/widgetry_global.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

// A colour swatch over a transparency checkerboard; a click opens the chooser below it. It can
// keep a caller's colour and text variables up to date and accepts dropped colours.
class WIDGETRY_EXPORT ColorPickerButton : public QToolButton
{
    Q_OBJECT
public:
    enum FormatStringColor {
        FormatHexArgb = 0,
        FormatCss = 1
    };

    explicit ColorPickerButton(QWidget *parent = nullptr, bool hasTransparencyChoice = false,
                               const QColor &color = QColor(), const char *name = nullptr);

    QColor currentColor() const { return mColor; }
    void setColorFromString(const QString &text);

    // The variables must outlive the button; they are rewritten at once, without a signal.
    void synchronizeProperty(QColor &color);
    void synchronizeProperty(QString &text);

    void setUndefined(bool undefined);
    bool isUndefined() const { return mUndefined; }
    void setHasTransparencyChoice(bool hasChoice);
    bool hasTransparencyChoice() const { return mHasTransparencyChoice; }
    void setFormatString(FormatStringColor format);
    FormatStringColor formatString() const { return mFormat; }
    void setParentDialog(QWidget *dialog);
    // The parent dialog, else the button's top-level window.
    QWidget *parentDialog() const;

    void checkOverState();

    static int alpha100ToAlpha255(int percent);
    static int alpha255ToAlpha100(int alpha);

signals:
    void colorSelected(const QColor &color);
    void modified();

public slots:
    // Never emits: a value given by the program, not a choice of the user.
    void setColor(const QColor &color);
    void onColorChanged(const QColor &color);
    void setColorAndSendSignal(const QColor &color);
    void onChooseColor();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString colorToText(const QColor &color) const;
    QColor textToColor(const QString &text) const;
    void writeBoundValues();

    QColor mColor;
    QPixmap mMotif;
    QPixmap mDropIcon;
    QPixmap mScaledDropIcon;
    QPointer<QWidget> mParentDialog;
    QColor mSpareColor;
    QString mSpareText;
    QColor *mBoundColor = &mSpareColor;
    QString *mBoundText = &mSpareText;
    bool mHovered = false;
    bool mUndefined = false;
    bool mHasTransparencyChoice = false;
    FormatStringColor mFormat = FormatHexArgb;
};
