/*
 * Exports the library's symbols while WIDGETRY_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(WIDGETRY_LIBRARY)
#  define WIDGETRY_EXPORT Q_DECL_EXPORT
#else
#  define WIDGETRY_EXPORT Q_DECL_IMPORT
#endif
