#pragma once

#include "src/sitelune_global.h"

#include "ButtonSlrcStyle.h"

#include <QRect>
#include <QToolButton>

class QPainter;

// The program's push and toggle button. Once given a style whose display mode is not 0 it
// paints itself entirely (shape, icon, text, focus mark) from the state entries and computes
// its own size; in mode 0 it is a plain tool button. The icon, its tinted pixmaps, the font
// and the size are worked out when the style, text, icon or size change, never in paint.
class SITELUNE_EXPORT ButtonSlrc : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonSlrc(QWidget *parent = nullptr, const QString &text = QString(),
                        const QString &iconPath = QString());

    using QWidget::setStyle;
    void setStyle(const ButtonSlrcStyle &style);
    // As setStyle(), but every state keeps the icon it had.
    void setStyleKeepingIcons(const ButtonSlrcStyle &style);
    const ButtonSlrcStyle &buttonStyle() const { return mStyle; }

    void setButtonSize(const QSize &size);
    void setButtonWidth(int width);
    void setButtonIconSize(const QSize &size);
    // Every state gets the icon.
    void setIconPath(const QString &path);
    QString iconPath() const { return mStyle.state(ButtonSlrcStyle::Normal).iconPath; }

    // The state entry the button paints itself with now.
    int paintState() const;
    // The size the button wants; invalid until a painted style sizes it.
    QSize computedSize() const { return mComputedSize; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setText(const QString &text);

protected:
    // Called last in every custom paint, the painter still open: subclasses draw their
    // additions here.
    virtual void paintOverlay(QPainter *painter);

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void nextCheckState() override;

private:
    bool isPainted() const { return mStyle.displayMode != ButtonSlrcStyle::ModeToolButton; }
    void applyFixedSizes();
    void updateLook();
    QPixmap statePixmap(int state) const;
    QRect iconRect() const;
    void paintShape(QPainter &painter, const QRectF &area) const;

    ButtonSlrcStyle mStyle;
    QSize mComputedSize;
    QRect mTextRect;
    bool mIconLoaded = false;
    int mPaddingLeft = 0;
    int mPaddingRight = 0;
    int mSpacing = 0;
    bool mHovered = false;
    bool mPressingChecked = false;
};
