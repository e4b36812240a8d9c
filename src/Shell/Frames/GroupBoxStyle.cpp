#include "GroupBoxStyle.h"

#include "src/common/Theme/GuiTheme.h"

#include <QGroupBox>

void styleGroupBoxes(QWidget *root)
{
    if (!root)
        return;
    const QString style = GuiTheme::styleMainGroupBox();
    for (QGroupBox *group : root->findChildren<QGroupBox *>())
        group->setStyleSheet(style);
}
