/*
 * Lets one header export symbols when ZARNKIT_LIBRARY is defined and import them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZARNKIT_LIBRARY)
#  define ZARNKIT_EXPORT Q_DECL_EXPORT
#else
#  define ZARNKIT_EXPORT Q_DECL_IMPORT
#endif
