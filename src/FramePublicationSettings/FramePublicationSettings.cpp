/*
 * Builds the frame around the settings form: the main widget is the content, and a toolbar button
 * with Ctrl+T starts its connection test. Edits reported by the form's tracker reach the modifier
 * manager, and the base class's forced-save signal ends in the main widget's save().
 */
#include "FramePublicationSettings.h"

#include "MainWidgetPublicationSettings.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Shell/Frames/GroupBoxStyle.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/Shell/Frames/ToolBarFrame.h"
#include "WidgetPublicationSettings.h"

#include <QCoreApplication>

FramePublicationSettings::FramePublicationSettings(QWidget *parent, const QString &title)
    : FrameDialogOkCancel(parent, title)
    , mMainWidget(new MainWidgetPublicationSettings(this))
{
    styleGroupBoxes(mMainWidget);
    setContentWidget(mMainWidget);
    initToolBar(false);
    // The main widget loads its form in its own constructor, so the form and its tracker already
    // exist here.
    if (WidgetPublicationSettings *widget = mMainWidget->widgetSettings())
        modifierManager()->connectModifiedSource(widget->modificationTracker());

    auto *test = new ButtonSlrc(nullptr, QCoreApplication::translate("TestConnexionDialog", "Connection test"),
                                QStringLiteral(":/toolbar_icons/check_connexion.png"));
    test->setObjectName(QStringLiteral("bt_connection_test"));
    test->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    toolBar()->addButton(test);
    connect(test, &ButtonSlrc::clicked, mMainWidget, &MainWidgetPublicationSettings::testConnexion);
    connect(this, &FrameDialogOkCancel::requestForcedSave, mMainWidget, &MainWidgetPublicationSettings::save);
}
