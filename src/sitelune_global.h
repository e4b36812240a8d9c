/*
 * Exports the marked symbols where SITELUNE_LIBRARY is defined, and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(SITELUNE_LIBRARY)
#  define SITELUNE_EXPORT Q_DECL_EXPORT
#else
#  define SITELUNE_EXPORT Q_DECL_IMPORT
#endif
