#pragma once

#include "widgetry/widgetry_global.h"

#include <QIcon>
#include <QPushButton>
#include <QVariant>

class ButtonStyle;

// Push button with user data, an icon that changes while hovered and a style sheet built
// from a ButtonStyle.
class WIDGETRY_EXPORT Button : public QPushButton
{
    Q_OBJECT

public:
    explicit Button(QWidget *parent = nullptr);
    explicit Button(const QString &text, QWidget *parent = nullptr);

    // Replaces the whole style sheet and both stored icons.
    void applyStyle(const ButtonStyle &style);
    void setText(const QString &text);

    QVariant data() const { return mData; }
    void setData(const QVariant &data) { mData = data; }

public slots:
    void onToggle(bool checked);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyIcons(const ButtonStyle &style);

    QVariant mData;
    bool mHovered = false;
    QIcon mIconNormal;
    QIcon mIconHover;
};
