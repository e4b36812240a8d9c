/*
 * Exports marked symbols when FETCHWIRE_LIBRARY is defined; imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(FETCHWIRE_LIBRARY)
#  define FETCHWIRE_EXPORT Q_DECL_EXPORT
#else
#  define FETCHWIRE_EXPORT Q_DECL_IMPORT
#endif
