/*
 * Picks whether HOSTKIT_EXPORT exports symbols or imports them, by HOSTKIT_LIBRARY.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(HOSTKIT_LIBRARY)
/* This branch is for building the library itself: its build defines HOSTKIT_LIBRARY, and the
   marked symbols are exported from it. */
#  define HOSTKIT_EXPORT Q_DECL_EXPORT
#else
#  define HOSTKIT_EXPORT Q_DECL_IMPORT
#endif
