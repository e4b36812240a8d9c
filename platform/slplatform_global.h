/*
 * Exports the marked symbols while the library is built, imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(SLPLATFORM_LIBRARY)
#  define SLPLATFORM_EXPORT Q_DECL_EXPORT
#else
#  define SLPLATFORM_EXPORT Q_DECL_IMPORT
#endif
