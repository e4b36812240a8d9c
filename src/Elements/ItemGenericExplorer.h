#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DataComponent;
class ItemGeneric;
class MObject;
class MObjectContext;
class QGraphicsItem;
class QIODevice;
class TextStreamUTF8;

// Walker of the designer's item tree. In writing mode the items write the page file through
// it as indented XML; in collecting mode they hand it their data objects. Without a stream
// every writing operation does nothing.
class SITELUNE_EXPORT ItemGenericExplorer : public QObject
{
    Q_OBJECT
public:
    enum Mode { NoMode = 0, WritingMode = 1, CollectingMode = 2, ModifyingMode = 3 };

    explicit ItemGenericExplorer(QObject *parent = nullptr);
    ~ItemGenericExplorer() override;

    int mode() const { return mMode; }
    void setMode(int mode) { mMode = mode; }
    bool isPretty() const { return mPretty; }
    void setPretty(bool pretty) { mPretty = pretty; }
    int depth() const { return mDepth; }
    // Moves the following lines by levels without opening a tag.
    void shiftDepth(int levels) { mDepth += levels; }

    // Start writing through a new UTF-8 stream; the explorer is then in writing mode.
    void openDevice(QIODevice *device);
    void openString(QString *target);
    // False once the stream failed to write to its device or a piece could not be written
    // (notePiece): what was written is not whole.
    bool flush();
    // A piece of XML that the caller made to write through the explorer; one not written makes
    // the whole text fail.
    void notePiece(bool written) { mWhole = mWhole && written; }

    void startDocument(const QString &tag, const QString &className);
    void openTag(const QString &tag, const QString &className = QString());
    void openTagNoClass(const QString &tag);
    void openObject(const QString &className);
    void closeTag(const QString &tag);
    void endTag(const QString &tag);
    void closeObject();
    void closeTagOnNewLine(const QString &tag);

    // Two blanks per depth level, written only when pretty.
    void writeIndent();
    // The same, whatever the pretty flag.
    QString indentString() const;
    void newLine();
    void writeText(const QString &text);

    // In collecting mode the object is first listed; then its members are written as XML
    // indented at the current depth. A null object is a piece not written (notePiece).
    void writeDataObject(MObject *object);
    QList<MObject *> dataObjects() const { return mDataObjects; }
    QList<DataComponent *> componentDataObjects() const { return mComponents; }
    // In collecting mode: the component item's own data object, when it has one, and its
    // component.
    void collectComponent(MObject *itemData, DataComponent *component);

    // The page as written from its layout item: "PAGE" with the page's members, then "layout"
    // holding the item's content. The declaration comes only for a whole document.
    void writePage(ItemGeneric *layoutItem, const QString &pageMembersXml, bool asDocument);

    // The XML text that the sync writes (auto-formatted, no enclosing element); empty, and false
    // in ok, when the writer failed.
    static QString membersXml(const std::function<void(MObjectContext *)> &sync, bool *ok);
    // A block of XML shifted to the current depth, on lines of its own.
    void writeIndentedBlock(const QString &xml);
    // The members of a record of the element (its sync()) at the current depth.
    template<typename Record>
    void writeRecord(Record &record)
    {
        writeMembers([&record](MObjectContext *context) { record.sync(context); });
    }

    // Clipboard of several scene items.
    static QStringList distinctDataClassNames(const QList<QGraphicsItem *> &items);
    static int countDataClasses(const QList<QGraphicsItem *> &items);
    // The one data class of the items, empty unless there is exactly one.
    static QString singleDataClass(const QList<QGraphicsItem *> &items);
    // Blocs are ordered left to right, everything else top to bottom.
    static bool isBeforeInScene(QGraphicsItem *first, QGraphicsItem *second);
    // Every item's dump under "OBJECT" in a list that reads back as an MObjectListSerializer;
    // empty, and false in ok, when an item could not be written.
    static QString itemListXml(const QList<QGraphicsItem *> &items, const QString &rootName, bool pretty, bool *ok);
    // The items in scene order as one "dump".
    static QString itemsClipboardXml(QList<QGraphicsItem *> items, bool *ok);

private:
    void writeMembers(const std::function<void(MObjectContext *)> &sync);

    std::unique_ptr<TextStreamUTF8> mStream;
    int mMode = NoMode;
    QList<MObject *> mDataObjects;
    QList<DataComponent *> mComponents;
    int mDepth = 0;
    bool mPretty = true;
    bool mWhole = true;
};
