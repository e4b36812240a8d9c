#pragma once

#include "src/sitelune_global.h"

#include "FlatButtonStyle.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;

// A painted tile: a flat rectangle with an icon area and a rich-text label (a title line and
// an optional smaller italic line after "\n"), darker under the pointer and when pressed,
// shifted by 2 px while pressed.
class SITELUNE_EXPORT FlatButton : public QWidget
{
    Q_OBJECT
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2 };

    explicit FlatButton(QWidget *parent = nullptr);

    // The scale is always reset to 1.0.
    void setStyle(const FlatButtonStyle &style);
    const FlatButtonStyle &flatStyle() const { return mStyle; }
    void setText(const QString &text);
    QString text() const { return mText; }
    // The icon is loaded again at the next paint.
    void setIconPath(const QString &path);
    void setPosition(const QPoint &position);
    void setScaledFixedSize(const QSize &size);

    QColor stateBackground() const;
    int state() const { return mState; }
    // The label's rich text, rebuilt from the text and the style.
    QString labelHtml() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refreshLabel();
    void prepare();
    QPoint scaled(const QPoint &point) const;

    QString mText;
    QString mIconPath;
    FlatButtonStyle mStyle;
    QPoint mPosition;
    QPixmap mIcon;
    bool mPrepared = false;
    bool mHalfSizeIcon = false;
    QColor mBackgrounds[3];
    QColor mIconBackgrounds[3];
    int mState = Normal;
    bool mHovered = false;
    bool mPressed = false;
    bool mShiftWhilePressed = true;
    QPointer<QLabel> mLabel;
};
