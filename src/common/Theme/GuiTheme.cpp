#include "GuiTheme.h"

#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QLabel>
#include <QWidget>

QColor GuiTheme::colorCharcoalTranslucent()
{
    QColor color = colorCharcoal();
    color.setAlphaF(0.4);
    return color;
}

QFont GuiTheme::defaultFont()
{
    return QFont(QStringLiteral("Segoe UI"));
}

void GuiTheme::styleInfoLabel(QLabel *label)
{
    if (!label)
        return;
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    label->setContentsMargins(10, 3, 0, 3);
    label->setMargin(0);
    QFont font = label->font();
    font.setWeight(QFont::Normal);
    label->setFont(font);
    applyUniqueGradientStyle(label);
}

void GuiTheme::applyUniqueGradientStyle(QWidget *widget)
{
    if (!widget)
        return;
    const QString name = QStringLiteral("custom_name") + StringUtils::generateUniqueId(widget);
    widget->setObjectName(name);
    widget->setStyleSheet(
        QStringLiteral("QWidget#") + name
        + QStringLiteral(" {             background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
                         "stop: 0 #aaaaaa, stop: 1 #aaaaaa);        border: 1px solid #777777;"
                         "        border-top-left-radius: 0px;        border-top-right-radius: 0px;}"
                         "QWidget { color:")
        + HTMLUtils::colorToCss(QColor(0xff, 0xff, 0xff)) + QStringLiteral(";}"));
}

void GuiTheme::styleMainGroupBox(QWidget *widget)
{
    if (!widget)
        return;
    widget->setObjectName(QStringLiteral("custom_name_main_gb") + StringUtils::generateUniqueId(widget));
}

ButtonSlrcStyle GuiTheme::buttonStyleGrey()
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fontPixelSize = 11;
    style.fixedSize = QSize(-1, barHeight());
    style.iconSize = QSize(20, 20);
    ButtonSlrcStateStyle &normal = style.states[ButtonSlrcStyle::Normal];
    normal.background = colorGrey();
    normal.textColor = Qt::white;
    normal.bold = 1;
    style.states[ButtonSlrcStyle::Hover].background = colorAccentBlue();
    style.deriveDarker = true;
    style.deriveDarkerBackgrounds();
    return style;
}

ButtonSlrcStyle GuiTheme::buttonStyleScreen()
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.fixedSize = QSize(actionBarHeight(), actionBarHeight());
    style.iconSize = QSize(25, 25);
    style.states[ButtonSlrcStyle::Normal].background = colorGrey();
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    style.states[ButtonSlrcStyle::Hover].background = colorGrey().lighter(130);
    style.states[ButtonSlrcStyle::Checked].background = colorAccentBlue();
    return style;
}

// The grey preset's pressed colours were derived from grey and stay so: only the entries
// changed here differ.
ButtonSlrcStyle GuiTheme::buttonStyleOrange()
{
    ButtonSlrcStyle style = buttonStyleGrey();
    style.fontPixelSize = 13;
    style.states[ButtonSlrcStyle::Normal].background = colorOrange();
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    style.fixedSize = QSize(150, barHeight());
    return style;
}

ButtonSlrcStyle GuiTheme::buttonStyleDarkGrey()
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.states[ButtonSlrcStyle::Normal].background = colorMidGrey();
    style.states[ButtonSlrcStyle::Normal].textColor = Qt::white;
    style.fontPixelSize = 12;
    style.deriveDarkerBackgrounds();
    style.states[ButtonSlrcStyle::Hover].background = colorAccentBlue().lighter(120);
    style.states[ButtonSlrcStyle::Hover].underline = 1;
    style.deriveDarker = true;
    return style;
}
