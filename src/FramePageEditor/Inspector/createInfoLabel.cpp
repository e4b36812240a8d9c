/*
 * Wraps the text in a div with inline CSS, so family, size and colour come from the markup rather
 * than from the label's own font or palette.
 */
#include "createInfoLabel.h"

#include "src/common/Theme/GuiTheme.h"
#include "zarncommon/Drawing/ColorUtils.h"

#include <QLabel>

QLabel *createInfoLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    // The text goes in as markup: a caller with plain text holding "<" or "&" escapes it first.
    label->setText(QStringLiteral("<div style='") + QStringLiteral("font-family:verdana;font-size:")
                   + QStringLiteral("11") + QStringLiteral("px;") + QStringLiteral(";color:")
                   + ColorUtils::colorToCss(GuiTheme::colorRed()) + QStringLiteral("'>") + text
                   + QStringLiteral("</div>"));
    return label;
}
