/*
 * Makes the format known to Qt's meta-type system by name.
 */
#include "WebViewEditorFormatSL.h"

void WebViewEditorFormatSL::registerMetaType()
{
    qRegisterMetaType<WebViewEditorFormatSL>("WebViewEditorFormatSL");
}
