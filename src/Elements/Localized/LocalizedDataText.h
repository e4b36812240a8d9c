#pragma once

#include "src/sitelune_global.h"

#include "LocalizedData.h"
#include "MObject/MObjectContainer.h"

class CompHtmlWriterContext;
class EntityLink;
class EntityRefImageTexted;
class EntityTextStyle;

// One language's rich text of a text component, stored with "[LINK]" and "[IMG]"
// placeholders and the links and images that fill them, in placeholder order.
class SITELUNE_EXPORT LocalizedDataText : public LocalizedData
{
    Q_OBJECT
public:
    explicit LocalizedDataText(QObject *parent = nullptr);
    ~LocalizedDataText() override;

    void sync(MObjectContext *context) override;
    bool isEmpty() const override;
    QString fullTextContent() const override;

    // Stores the editor's HTML without unknown fonts and foreign classes, and rebuilds the
    // style, link and image lists from it.
    void setHtml(const QString &html);
    // The text for the rich-text editor, links and images carried as Base64 XML; empty, and
    // false in ok, when one of them could not be written (the editor would lose it).
    QString editorHtml(bool *ok = nullptr) const;
    // The text for the generated site.
    QString publishedHtml(CompHtmlWriterContext *context) const;

    QString text() const { return mText; }
    // The stored text itself, for a change that keeps its links, images and styles.
    QString *textValue() { return &mText; }
    QList<EntityLink *> links() const;
    QList<EntityRefImageTexted *> images() const;
    QList<EntityTextStyle *> styles() const;

private:
    void keepPicturesInShape();

    QString mText;
    MObjectContainer<EntityLink> mLinks;
    MObjectContainer<EntityRefImageTexted> mImages;
    MObjectContainer<EntityTextStyle> mStyles;
};
