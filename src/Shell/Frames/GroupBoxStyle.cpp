#include "GroupBoxStyle.h"

#include "src/common/Theme/GuiTheme.h"

#include <QGroupBox>

void styleGroupBoxes(QWidget *root)
{
    if (!root)
        return;
    const QString style =
        QStringLiteral("QGroupBox { border: 1px solid %1; border-radius: 3px; margin-top: 12px;"
                       " font-weight: bold; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }")
            .arg(GuiTheme::colorGrey().name());
    for (QGroupBox *group : root->findChildren<QGroupBox *>())
        group->setStyleSheet(style);
}
