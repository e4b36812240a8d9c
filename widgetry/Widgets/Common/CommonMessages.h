/*
 * Offers shared wording through static methods; Q_DECLARE_TR_FUNCTIONS supplies tr() with the
 * context CommonMessages, without needing QObject.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include <QCoreApplication>
#include <QString>

// Translated texts shared by several windows.
class WIDGETRY_EXPORT CommonMessages
{
    Q_DECLARE_TR_FUNCTIONS(CommonMessages)

public:
    static QString labelButtonModify();
    static QString labelButtonOpen();
    static QString labelButtonRemove();
    static QString labelCurrency();
    static QString messageAbortedByUser();
};
