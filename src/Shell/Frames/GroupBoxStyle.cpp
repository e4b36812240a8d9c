/*
 * Styles a settings widget in a fixed order: style sheets for its direct group boxes, then fonts,
 * then the background. It touches only the widgets that exist at the time of the call, so it
 * belongs after the form is filled.
 */
#include "GroupBoxStyle.h"

#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QGroupBox>

namespace {

// The name limits the two QGroupBox rules to one box, while the QWidget rule gives the font family
// to the box and all inside it. The font size is commented out in the sheet, so setPixelSize()
// sets it.
QString groupBoxStyle(const QString &name)
{
    return QStringLiteral("QGroupBox#") + name
           + QStringLiteral("         {            font-weight: normal;                border: 1px solid transparent;"
                            "                border-radius: ")
           + QStringLiteral("9") + QStringLiteral("px;                margin-top: ") + QStringLiteral("30")
           + QStringLiteral("px;                margin-bottom: ") + QStringLiteral("25")
           + QStringLiteral("px;        }       QGroupBox#") + name
           + QStringLiteral("::title         {                subcontrol-origin: margin;                left: ")
           + QStringLiteral("0") + QStringLiteral("px;                padding: 0 ") + QStringLiteral("3")
           + QStringLiteral("px 0 0px;         }         QWidget         {                font-family:'")
           + QStringLiteral("Segoe UI") + QStringLiteral("';                /*font-size:") + QStringLiteral("14")
           + QStringLiteral("px;*/        }");
}

void setPixelSize(QWidget *widget, int size)
{
    QFont font = widget->font();
    font.setPixelSize(size);
    widget->setFont(font);
}

} // namespace

void styleGroupBoxes(QWidget *widget)
{
    if (!widget)
        return;
    const QList<QGroupBox *> boxes = widget->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
    for (QGroupBox *box : boxes) {
        // The object name is overwritten, so a group box can no longer be found by its earlier
        // name.
        const QString name = QStringLiteral("custom_name") + StringUtils::generateUniqueId(box);
        box->setObjectName(name);
        box->setStyleSheet(groupBoxStyle(name));
    }
    for (QWidget *child : widget->findChildren<QWidget *>())
        setPixelSize(child, 14);
    // Must follow the loop above, which also reaches the boxes and would bring their titles back
    // to 14. The children keep their 14, since a font size set on a widget itself wins over an
    // inherited one.
    for (QGroupBox *box : boxes)
        setPixelSize(box, 20);
    DrawUtils::setWidgetColorBackground(widget, Qt::white);
}
