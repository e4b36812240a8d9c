#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrcStyle.h"
#include "src/common/BasicControls/CheckBox.h"

#include <QPixmap>

// The check box by which a per-screen property takes the same value on all screens: a
// picture and a check-box indicator on a background that follows the pointer.
class SITELUNE_EXPORT CheckBoxAccordingPage : public BasicControls::CheckBox
{
    Q_OBJECT
public:
    explicit CheckBoxAccordingPage(QWidget *parent = nullptr);

    // The style entry of the background: 0 normal, 1 pointer over, 2 checked, 4 checked
    // under the pointer.
    int paintState() const;
    QColor backgroundColor() const { return mStyle.backgroundColor(paintState()); }

protected:
    bool hitButton(const QPoint &pos) const override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap mPicture;
    ButtonSlrcStyle mStyle;
    bool mHovered = false;
    bool mPressed = false;
};
