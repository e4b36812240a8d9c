/*
 * Checks a Qt .ts file against the program's source tree. initTestCase parses the file once into
 * mMessages, which the later tests only read. One test scans the source folders into sets of
 * string literals and looks each message up there, another compares the placeholders of source and
 * wording, and a data-driven one demands a proper wording for a fixed list of texts. The first two
 * gather their findings in a list and assert at the end, so one run shows more than the first
 * mismatch.
 */
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <QXmlStreamReader>

#include <algorithm>

// The English wording of the interface is a set of translations keyed by the source texts of
// the code: a source text renamed in the code leaves its wording dead, and a wording that
// drops or adds a placeholder breaks the arg() calls that fill it.
namespace {

struct TsMessage
{
    QString context;
    QString source;
    bool numerus = false;
    // One entry for a plain message, one per numerusform for a plural message.
    QStringList translations;
};

// Returns the messages read so far even on failure, so the caller has to look at *error, which is
// written only when the file cannot be opened or parsed. A context's name has to come before its
// messages, because each message copies the name current at its start tag.
QList<TsMessage> readTs(const QString &path, QString *error)
{
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        // A plural message is complete only when its translation element closes, after the
        // numerusform children. Plain messages are not added here as well: readElementText() below
        // already consumes their closing tag.
        if (message.numerus && xml.isEndElement() && xml.name() == QLatin1String("translation"))
            messages << message;
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = TsMessage();
            message.context = context;
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation") && !message.numerus) {
            message.translations << xml.readElementText();
            messages << message;
        } else if (name == QLatin1String("numerusform")) {
            message.translations << xml.readElementText();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// The string literals of a C++ file, adjacent literals joined as the compiler joins them.
QStringList cppLiterals(const QString &code)
{
    // The flag open stands beside current because an empty literal also counts as one; testing
    // current for emptiness would lose it.
    QStringList literals;
    QString current;
    bool open = false;
    int i = 0;
    const int size = code.size();
    while (i < size) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('/') && i + 1 < size && code.at(i + 1) == QLatin1Char('/')) {
            // Moves to the newline, not past it; the newline counts as space and leaves the run of
            // literals open. So "Add " with a comment behind it and "page" on the next line still
            // give the single text "Add page".
            i = code.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < size && code.at(i + 1) == QLatin1Char('*')) {
            const int end = code.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? size : end + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A character literal, skipped whole so that '"' opens no string.
            ++i;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal early.
            while (i < size && code.at(i) != QLatin1Char('\''))
                i += code.at(i) == QLatin1Char('\\') ? 2 : 1;
            ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            ++i;
            while (i < size && code.at(i) != QLatin1Char('"')) {
                QChar ch = code.at(i);
                if (ch == QLatin1Char('\\') && i + 1 < size) {
                    ++i;
                    const QChar escaped = code.at(i);
                    ch = escaped == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                         : escaped == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                                       : escaped;
                }
                current += ch;
                ++i;
            }
            ++i;
            open = true;
            continue;
        }
        // Any other visible character ends the run. In tr("a", "b") the comma closes a and the
        // parenthesis closes b, giving two literals and not ab.
        if (open && !c.isSpace()) {
            literals << current;
            current.clear();
            open = false;
        }
        ++i;
    }
    if (open)
        literals << current;
    return literals;
}

// The XML reader decodes entities, as it does in readTs, so both sides compare as plain text. An
// unreadable file gives an empty list.
QStringList uiStrings(const QString &path)
{
    QStringList strings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return strings;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("string"))
            strings << xml.readElementText();
    }
    return strings;
}

// The program's code, each file with its text and its literals; the tests' own files are left
// out, their texts are never shown by the program.
struct CodeFile
{
    QString baseName;
    QString text;
    QSet<QString> literals;
};

QList<CodeFile> programCode()
{
    QList<CodeFile> files;
    const QStringList roots = {QStringLiteral("src"), QStringLiteral("zarnkit"), QStringLiteral("widgetry"),
                               QStringLiteral("fetchwire"), QStringLiteral("zarncommon"), QStringLiteral("platform"),
                               QStringLiteral("MObject"), QStringLiteral("Serializable")};
    for (const QString &root : roots) {
        QDirIterator it(TestSupport::sourcePath(root),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String("/tests/")))
                continue;
            CodeFile file;
            // baseName() stops at the first dot: Foo.cpp, Foo.h and Foo.ui share the name Foo,
            // while Foo_p.h gives Foo_p, which occursInContext accepts too.
            file.baseName = QFileInfo(path).baseName();
            file.text = QString::fromUtf8(TestSupport::readFile(path));
            const QStringList literals =
                path.endsWith(QLatin1String(".ui")) ? uiStrings(path) : cppLiterals(file.text);
            file.literals = QSet<QString>(literals.begin(), literals.end());
            files << file;
        }
    }
    return files;
}

// A context's code: the files named after its class, and those that translate in its name.
bool occursInContext(const QList<CodeFile> &code, const QString &context, const QString &source)
{
    // quoted finds calls that pass the context as a string, such as translate("Ctx", "text");
    // scoped finds Ctx::tr("text") in another class's file. The source must then equal a whole
    // literal of that same file, not a piece of one.
    const QString quoted = QLatin1Char('"') + context + QLatin1Char('"');
    const QString scoped = context + QLatin1String("::tr(");
    for (const CodeFile &file : code) {
        const bool ofContext = file.baseName == context || file.baseName == context + QLatin1String("_p")
                               || file.text.contains(quoted) || file.text.contains(scoped);
        if (ofContext && file.literals.contains(source))
            return true;
    }
    return false;
}

// The lookahead refuses two-digit markers: "%1 of %2" yields both, "%10" yields nothing, not even
// %1. Being a set, the result ignores order and repetition, so a wording may move a marker or use
// it twice.
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(n|[1-9])(?![0-9])"));
    QSet<QString> found;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found.insert(it.next().captured(0));
    return found;
}

// A QSet has no defined order; sorting keeps the failure text the same from run to run.
QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// Sources whose code fills more values than the source text shows: the wording places them.
QSet<QString> addedByWording(const QString &source)
{
    // These markers are added to those of the source, so this wording must hold both %1 and %2.
    if (source == QLatin1String("Description shop integration of %1"))
        return {QStringLiteral("%2")};
    return {};
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySourceTextIsStillInItsContext();
    void wordingKeepsThePlaceholders();
    void textsShownAsKeysHaveWording_data();
    void textsShownAsKeysHaveWording();

private:
    QList<TsMessage> mMessages;
};

void TestTranslations::initTestCase()
{
    QString error;
    mMessages = readTs(TestSupport::sourcePath(QStringLiteral("translations/sitelune_en.ts")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A file that parses but holds hardly any messages would let the loops of the tests pass with
    // next to nothing compared.
    QVERIFY(mMessages.size() > 100);
}

void TestTranslations::everySourceTextIsStillInItsContext()
{
    const QList<CodeFile> code = programCode();
    QStringList dead;
    QSet<QString> seen;
    for (const TsMessage &message : qAsConst(mMessages)) {
        const QString key = message.context + QLatin1String(" | ") + message.source;
        if (seen.contains(key))
            dead << QStringLiteral("twice: ") + key;
        seen.insert(key);
        if (!occursInContext(code, message.context, message.source))
            dead << key;
    }
    QVERIFY2(dead.isEmpty(), qPrintable(QStringLiteral("\n") + dead.join(QLatin1Char('\n'))));
}

void TestTranslations::wordingKeepsThePlaceholders()
{
    QStringList wrong;
    for (const TsMessage &message : qAsConst(mMessages)) {
        const QString key = message.context + QLatin1String(" | ") + message.source;
        const QSet<QString> expected = placeholders(message.source) + addedByWording(message.source);
        // Each plural form is also held to the full set of markers below, so a singular written as
        // "one file" without %n is reported.
        if (expected.contains(QStringLiteral("%n")) && (!message.numerus || message.translations.size() != 2))
            wrong << QStringLiteral("needs two plural forms: ") + key;
        // The checks are chained with else, so a wording adds at most one line. The three-value
        // arg() fills its markers in a single pass; chained calls would take a %1 inside key for a
        // marker of their own.
        for (const QString &translation : message.translations) {
            if (translation.trimmed().isEmpty())
                wrong << QStringLiteral("empty: ") + key;
            else if (placeholders(translation) != expected)
                wrong << QStringLiteral("%1 (source %2, wording %3)")
                             .arg(key, sorted(expected).join(QLatin1Char(',')),
                                  sorted(placeholders(translation)).join(QLatin1Char(',')));
            else if (translation.contains(QLatin1String(" ?")) || translation.contains(QLatin1String(" !")))
                wrong << QStringLiteral("space before ? or !: ") + key;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("\n") + wrong.join(QLatin1Char('\n'))));
}

// Texts of the palette, the dashboard and the dialogs that the interface showed as their keys or in
// French-flavoured English.
void TestTranslations::textsShownAsKeysHaveWording_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    for (const char *key : {"tooltip element Box", "tooltip element Row", "tooltip element Sub Box", "tooltip Sub page",
                            "tooltip Anchor", "tooltip element Spacer H", "tooltip element Row Spacer",
                            "tooltip element Jump", "Add a component '%1' in your page", "Add components in your page"})
        QTest::newRow(key) << QStringLiteral("ComponentPanelWidget") << QString::fromLatin1(key);
    QTest::newRow("dashboard header") << QStringLiteral("WidgetProjectDesktop")
                                      << QStringLiteral("From your <b>dashboard</b>");
    QTest::newRow("menu dialog title") << QStringLiteral("MenuEditionDialog") << QStringLiteral("Menu items edition");
    QTest::newRow("gallery dialog title") << QStringLiteral("GalleryEditionDialog") << QStringLiteral("Gallery edition");
    QTest::newRow("export title") << QStringLiteral("ProjectImportExport") << QStringLiteral("export a project");
    QTest::newRow("search field placeholder") << QStringLiteral("SearchLineEdit") << QStringLiteral("Search placeholder");
    QTest::newRow("language chooser check box") << QStringLiteral("LangChooserDialog") << QStringLiteral("See all langs");
}

void TestTranslations::textsShownAsKeysHaveWording()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    const auto found = std::find_if(mMessages.cbegin(), mMessages.cend(), [&](const TsMessage &message) {
        return message.context == context && message.source == source;
    });
    QVERIFY2(found != mMessages.cend(), "no wording");
    // Required before first() is used; a message with two plural forms stops here.
    QCOMPARE(found->translations.size(), 1);
    const QString wording = found->translations.first();
    QVERIFY2(wording != source, qPrintable(wording));
    QVERIFY2(wording.at(0).isUpper(), qPrintable(wording));
    // The search is case-sensitive and catches remains of the keys: a wording "Menu items
    // edition." would fail on "edition".
    for (const char *mark : {"tooltip", "edition", " :", " !", " ?"})
        QVERIFY2(!wording.contains(QLatin1String(mark)), qPrintable(wording));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
