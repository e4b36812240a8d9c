/*
 * Creates the shared relay object on first use, and again should the earlier one have been
 * destroyed.
 */
#include "GuiSignalHandler.h"

#include <QCoreApplication>
#include <QPointer>

GuiSignalHandler::GuiSignalHandler(QObject *parent)
    : QObject(parent)
{
}

GuiSignalHandler *GuiSignalHandler::instance()
{
    static QPointer<GuiSignalHandler> shared;
    if (!shared)
        shared = new GuiSignalHandler(QCoreApplication::instance());
    return shared;
}
