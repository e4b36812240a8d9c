#pragma once

#include "src/sitelune_global.h"

#include "ButtonSlrcStyle.h"

#include <QToolButton>

// The program's styled tool button: it paints itself from a ButtonSlrcStyle, one entry per
// state (normal, pointer over, pressed or checked, disabled, checked under the pointer).
class SITELUNE_EXPORT ButtonSlrc : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonSlrc(QWidget *parent = nullptr, const QString &text = QString(),
                        const QString &iconPath = QString());

    using QWidget::setStyle;
    void setStyle(const ButtonSlrcStyle &style);
    const ButtonSlrcStyle &buttonStyle() const { return mStyle; }

    // Used when the style gives no icon.
    void setIconPath(const QString &path);
    QString iconPath() const { return mIconPath; }

    // The style entry the button paints itself with now.
    int paintState() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString currentIconPath() const;

    ButtonSlrcStyle mStyle;
    QString mIconPath;
    bool mHovered = false;
};
