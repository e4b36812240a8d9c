/*
 * Exports the marked symbols while ZARNCOMMON_LIBRARY is defined and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZARNCOMMON_LIBRARY)
#  define ZARNCOMMON_EXPORT Q_DECL_EXPORT
#else
#  define ZARNCOMMON_EXPORT Q_DECL_IMPORT
#endif
