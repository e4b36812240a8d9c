#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QMap>
#include <QMetaType>
#include <QString>

// The format at the editor's selection or caret, as the editing page reports it.
class SITELUNE_EXPORT WebViewEditorFormatSL
{
public:
    // Registers the type for queued signals; called once by the editor view.
    static void registerMetaType();

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool superscript = false;
    bool subscript = false;
    QString align;
    bool isList = false;
    bool unorderedList = false;
    bool orderedList = false;
    double lineHeight = 0;
    QString fontFamily;
    QString fontSize;
    QColor fontColor;
    QString heading;
    QString style;
    bool hasLink = false;
    bool hasImage = false;
    // "entity" (the link's XML), "text", "tooltip".
    QMap<QString, QString> link;
    // "src", "title", "width", "height", "align", "percentMode", "entity".
    QMap<QString, QString> image;
    // The selected image's margins: top, right, bottom, left.
    int margin[4] = {0, 0, 0, 0};
};

Q_DECLARE_METATYPE(WebViewEditorFormatSL)
