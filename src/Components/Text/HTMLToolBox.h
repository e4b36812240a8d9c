#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVector>

class EntityLink;
class MObject;
class EntityRefImageTexted;
class EntityTextStyle;

// Conversions of the rich text of text components between the editor's HTML and the stored
// form with "[LINK]" and "[IMG]" placeholders.
class SITELUNE_EXPORT HTMLToolBox
{
public:
    // One attribute of a start tag, by its place in the text.
    struct TagAttribute
    {
        int start = 0;
        int nameLength = 0;
        // -1 for an attribute written without a value.
        int valueStart = -1;
        int valueLength = 0;
        // One past its value (its closing quote included), or past its name.
        int end = 0;
    };
    // A start tag as an HTML reader takes it: a quoted value is read whole, so that markup or a
    // placeholder spelt inside one stays text.
    struct StartTag
    {
        int start = 0;
        int nameEnd = 0;
        // One past its ">".
        int end = 0;
        QVector<TagAttribute> attributes;

        // The first attribute of that name (ASCII case ignored), or null.
        const TagAttribute *attribute(const QString &text, QLatin1String name) const;
    };
    // The start tags of the text with one of the names, or all of them without names, in text
    // order. Comments, end tags and the raw text of script and style elements are passed over;
    // a tag left open at the end of the text is not one.
    static QVector<StartTag> startTags(const QString &text, const QVector<QLatin1String> &names);
    static QStringView attributeName(const QString &text, const TagAttribute &attribute);
    // The value as written, its entities not read.
    static QStringView attributeValue(const QString &text, const TagAttribute &attribute);

    // Takes every "data-sl-link" attribute of the a tags out of the text, each replaced by
    // "[LINK]", and returns the links in text order. An attribute that gives no link is
    // removed without a placeholder, so each placeholder keeps its own link.
    static QList<EntityLink *> linksToPlaceholders(QString &text);
    // Takes the attributes of every img tag closed by " />" out of the text, replaced by
    // "[IMG]", and returns the images in text order; an image that cannot be made loses its
    // attributes without a placeholder.
    static QList<EntityRefImageTexted *> imagesToPlaceholders(QString &text);
    static QString removeTags(const QString &text);
    // Removes from the style attribute of span tags its font-family declaration when the
    // project does not offer its family.
    static void removeUnknownFontFamilies(QString &text);
    // Returns the project's text styles named in class attributes, each once in order of first
    // appearance, and removes every other class name from the attribute that holds it. Words
    // spelt inside another attribute's value are the user's text.
    static QList<EntityTextStyle *> styleExtractorAndCleaner(QString &text);

    // The object of a Base64 XML dump when its class is the expected one; anything else is
    // logged and gives null.
    static MObject *objectFromBase64Xml(const QString &base64, const QString &expectedClass);
    // Empty, and false in ok, when the object could not be written.
    static QString base64Xml(const MObject *object, bool *ok = nullptr);
    // The text of an attribute value as the editor writes it: its numeric character references
    // and the named ones of "&", "<", ">" and quotes read. A reference to no character that the
    // stored text can carry, or of another name, stays as written.
    static QString attributeText(const QString &escaped);
};
