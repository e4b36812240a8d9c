#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MObject;
class MObjectContext;
class QIODevice;
class TextStreamUTF8;

// Walker of the designer's item tree. In writing mode the items write the page file through
// it as indented XML; without a stream every writing operation does nothing.
class ItemGenericExplorer : public QObject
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

    // Start writing through a new UTF-8 stream; the explorer is then in writing mode.
    void openDevice(QIODevice *device);
    void openString(QString *target);
    void flush();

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
    // indented at the current depth.
    void writeDataObject(MObject *object);
    QList<MObject *> dataObjects() const { return mDataObjects; }

    // The XML text that the sync writes (auto-formatted, no enclosing element).
    static QString membersXml(const std::function<void(MObjectContext *)> &sync);
    // A block of XML shifted to the current depth, on lines of its own.
    void writeIndentedBlock(const QString &xml);

private:
    std::unique_ptr<TextStreamUTF8> mStream;
    int mMode = NoMode;
    QList<MObject *> mDataObjects;
    int mDepth = 0;
    bool mPretty = true;
};
