/*
 * Asks for confirmation, starts the installer and only then takes the windows away. The caller
 * learns from the return value whether the application is about to close.
 */
#include "AutoUpdateInstaller.h"

#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

bool AutoUpdateInstaller::install(Dialog *dialog, const QString &installerPath)
{
    const QMessageBox::StandardButton answer =
        MessageBoxZarn::information(dialog, tr("WIN:Up App relauch title"), tr("WIN:Up App relauch desc"),
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    // Any answer but OK, closing the box included, ends here without a warning.
    if (answer != QMessageBox::Ok)
        return false;
    // Started before anything is hidden, so that a failure leaves the application usable.
    if (!installUpdateWin(installerPath)) {
        MessageBoxZarn::warning(dialog, tr("Error"),
                                tr("The update installer could not be started. Please contact support"));
        return false;
    }
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows)
        window->setVisibility(QWindow::Hidden);
    // The zero timer runs once control is back in the event loop, so install returns true to its
    // caller before closeAllWindows sends the close events.
    QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
    return true;
}

bool AutoUpdateInstaller::installUpdateWin(const QString &installerPath)
{
    // The installers are Windows programs: nothing is started on this platform.
    Q_UNUSED(installerPath)
    return false;
}
