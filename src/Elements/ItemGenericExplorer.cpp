/*
 * Turns designer items into indented XML or gathers their data objects. An open call creates the
 * stream; the items then call back into the explorer, whose tags and member blocks all reach the
 * stream through writeText() and share one depth for indentation. A piece that fails is remembered
 * for the explorer's whole life, and flush() reports it together with the stream's own state. The
 * static functions at the end need no explorer: they order scene items and join their dumps for
 * the clipboard.
 */
#include "ItemGenericExplorer.h"

#include "DataComponent.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContext.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBloc.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// Null for a null item, for one that is not a QGraphicsObject and for one of another class.
ItemGeneric *genericItem(QGraphicsItem *item)
{
    return item ? qobject_cast<ItemGeneric *>(item->toGraphicsObject()) : nullptr;
}

// The item must not be null. A generic item is measured by its localRect(), not by its bounding
// rectangle.
QPointF sceneCentre(QGraphicsItem *item)
{
    if (ItemGeneric *generic = genericItem(item))
        return generic->mapRectToScene(generic->localRect()).center();
    return item->sceneBoundingRect().center();
}

} // namespace

ItemGenericExplorer::ItemGenericExplorer(QObject *parent)
    : QObject(parent)
{
}

ItemGenericExplorer::~ItemGenericExplorer()
{
    // The result is lost here: a caller that must know whether the text is whole calls flush()
    // itself first.
    flush();
}

void ItemGenericExplorer::openDevice(QIODevice *device)
{
    // Replaces an earlier stream but resets neither the depth nor a noted failure, so a second
    // text written by the same explorer inherits both.
    mStream = std::make_unique<TextStreamUTF8>(device);
    mMode = WritingMode;
}

void ItemGenericExplorer::openString(QString *target)
{
    mStream = std::make_unique<TextStreamUTF8>(target);
    mMode = WritingMode;
}

bool ItemGenericExplorer::flush()
{
    if (!mStream)
        return true;
    mStream->flush();
    return mWhole && mStream->status() == QTextStream::Ok;
}

void ItemGenericExplorer::startDocument(const QString &tag, const QString &className)
{
    writeText(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
    newLine();
    openTag(tag, className);
}

void ItemGenericExplorer::openTag(const QString &tag, const QString &className)
{
    // Returns before the depth changes, as closeTag() does, so the two stay balanced without a
    // stream.
    if (!mStream)
        return;
    writeIndent();
    QString text = QLatin1Char('<') + tag;
    if (!className.isEmpty())
        text += QStringLiteral(" class=\"") + className + QLatin1Char('"');
    writeText(text + QLatin1Char('>'));
    newLine();
    ++mDepth;
}

void ItemGenericExplorer::openTagNoClass(const QString &tag)
{
    openTag(tag);
}

void ItemGenericExplorer::openObject(const QString &className)
{
    openTag(QStringLiteral("OBJECT"), className);
}

void ItemGenericExplorer::closeTag(const QString &tag)
{
    if (!mStream)
        return;
    // Lowered before the indent is written, so the closing tag lines up with its opening one:
    // opened at depth 1 after two blanks, content at depth 2 after four, closed after two again.
    --mDepth;
    writeIndent();
    writeText(QStringLiteral("</") + tag + QLatin1Char('>'));
    newLine();
}

void ItemGenericExplorer::endTag(const QString &tag)
{
    closeTag(tag);
}

void ItemGenericExplorer::closeObject()
{
    closeTag(QStringLiteral("OBJECT"));
}

void ItemGenericExplorer::closeTagOnNewLine(const QString &tag)
{
    newLine();
    closeTag(tag);
}

void ItemGenericExplorer::writeIndent()
{
    if (mPretty)
        writeText(indentString());
}

QString ItemGenericExplorer::indentString() const
{
    // A negative depth, which shiftDepth() can leave, counts as zero; depth 3 gives six blanks.
    return QString(2 * qMax(mDepth, 0), QLatin1Char(' '));
}

void ItemGenericExplorer::newLine()
{
    if (mPretty)
        writeText(QStringLiteral("\n"));
}

void ItemGenericExplorer::writeText(const QString &text)
{
    if (mStream)
        mStream->writeRaw(text);
}

void ItemGenericExplorer::writeDataObject(MObject *object)
{
    if (!object) {
        // An item without its data: the element's members would be left out of what is written.
        notePiece(false);
        return;
    }
    // Listing does not end the call: with a stream open as well, the object is also written.
    if (mMode == CollectingMode)
        mDataObjects << object;
    if (!mStream)
        return;
    writeMembers([object](MObjectContext *context) { object->syncObject(context); });
}

// Runs the sync even without a stream, since membersXml() writes to a buffer of its own; a failure
// there is noted in either case.
void ItemGenericExplorer::writeMembers(const std::function<void(MObjectContext *)> &sync)
{
    bool written = false;
    const QString xml = membersXml(sync, &written);
    notePiece(written);
    writeIndentedBlock(xml);
}

QString ItemGenericExplorer::membersXml(const std::function<void(MObjectContext *)> &sync, bool *ok)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The context lives only inside this block and is gone before the bytes are read as text.
        MObjectContext context(MObjectContext::WriteMode);
        context.setAutoFormatting(true);
        context.setDevice(MObjectContext::XmlFormat, &buffer);
        sync(&context);
        // Closes the last empty element, which the writer keeps open until the next token.
        context.xmlWriter()->writeCharacters(QString());
        *ok = !context.writeFailed();
        if (!*ok)
            return QString();
    }
    // The writer starts every element on a new line, the first one too.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text;
}

void ItemGenericExplorer::writeIndentedBlock(const QString &xml)
{
    if (!mStream)
        return;
    QString text = xml;
    // Each inner line is shifted on top of its own indentation: at depth 2, a line starting with
    // two blanks ends up with six. This happens even when not pretty, while the indent of the
    // first line and the final line break are then left out.
    text.replace(QLatin1Char('\n'), QLatin1Char('\n') + indentString());
    writeIndent();
    writeText(text);
    newLine();
}

void ItemGenericExplorer::collectComponent(MObject *itemData, DataComponent *component)
{
    if (mMode != CollectingMode)
        return;
    if (itemData)
        mDataObjects << itemData;
    if (component)
        mComponents << component;
}

void ItemGenericExplorer::writePage(ItemGeneric *layoutItem, const QString &pageMembersXml, bool asDocument)
{
    const QString pageTag = QStringLiteral("PAGE");
    if (asDocument)
        startDocument(pageTag, QStringLiteral("Page"));
    else
        openTag(pageTag, QStringLiteral("Page"));
    // Trimmed so that blank members leave no empty line; only the first line is indented here, the
    // others keep the indentation they came with.
    const QString members = pageMembersXml.trimmed();
    if (!members.isEmpty()) {
        writeIndent();
        writeText(members);
        newLine();
    }
    openTag(QStringLiteral("layout"), QStringLiteral("DataPageLayout"));
    // The item writes its content by calling back into this explorer; without one the layout
    // element stays empty.
    if (layoutItem)
        layoutItem->explore(this);
    closeTag(QStringLiteral("layout"));
    closeTag(pageTag);
}

QStringList ItemGenericExplorer::distinctDataClassNames(const QList<QGraphicsItem *> &items)
{
    // Names keep the order in which they first appear; items that are not generic or have no class
    // name are passed over.
    QStringList names;
    for (QGraphicsItem *item : items) {
        ItemGeneric *generic = genericItem(item);
        const char *name = generic ? generic->dataClassName() : nullptr;
        if (name && !names.contains(QLatin1String(name)))
            names << QString::fromLatin1(name);
    }
    return names;
}

int ItemGenericExplorer::countDataClasses(const QList<QGraphicsItem *> &items)
{
    return distinctDataClassNames(items).size();
}

QString ItemGenericExplorer::singleDataClass(const QList<QGraphicsItem *> &items)
{
    const QStringList names = distinctDataClassNames(items);
    return names.size() == 1 ? names.first() : QString();
}

bool ItemGenericExplorer::isBeforeInScene(QGraphicsItem *first, QGraphicsItem *second)
{
    const QPointF a = sceneCentre(first);
    const QPointF b = sceneCentre(second);
    // The first item alone picks the axis. Equal positions give false both ways, as a sort's
    // comparison must.
    if (qobject_cast<ItemBloc *>(genericItem(first)))
        return a.x() < b.x();
    return a.y() < b.y();
}

QString ItemGenericExplorer::itemListXml(const QList<QGraphicsItem *> &items, const QString &rootName, bool pretty,
                                         bool *ok)
{
    QString text = QStringLiteral("<%1 class=\"MObjectListSerializer\"><list>\n").arg(rootName);
    for (QGraphicsItem *item : items) {
        ItemGeneric *generic = genericItem(item);
        // Skipped items are no failure: a list without generic items still gives a valid, empty
        // list element.
        if (!generic)
            continue;
        text += generic->xmlDump("OBJECT", pretty, false, ok) + QLatin1Char('\n');
        // One failed dump discards the items already joined, so a partial list is never handed
        // out.
        if (!*ok)
            return QString();
    }
    *ok = true;
    text += QStringLiteral("</list>\n</%1>").arg(rootName);
    return text;
}

QString ItemGenericExplorer::itemsClipboardXml(QList<QGraphicsItem *> items, bool *ok)
{
    // Sorts the function's own copy, leaving the caller's list as it was; items at the same
    // position keep their order.
    std::stable_sort(items.begin(), items.end(), &ItemGenericExplorer::isBeforeInScene);
    return itemListXml(items, QStringLiteral("dump"), true, ok);
}
