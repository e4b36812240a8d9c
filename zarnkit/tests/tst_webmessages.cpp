/*
 * Runs Qt Test checks on the web message files, on the stores that merge predefined and customised
 * translations, and on the search that filters messages. Tests of a single file work on fixtures
 * or in a temporary folder. Tests of the process-wide LocalizedMessage store first fill the
 * predefined and customised folders, then call load(), and only then ask for translations. Several
 * of them repeat the check through a DataLocalizer of their own. These folders and the
 * LocalizedMessage store are shared by all tests, so cleanup() wipes them after every run, and
 * main() has to choose the test locations before anything else.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/MessagesLocalization/DataLocalizer.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/MessagesLocalization/LocalizerToolInput.h"
#include "zarnkit/MessagesLocalization/LocalizerToolSettings.h"
#include "zarnkit/MessagesLocalization/LocalizerToolWidget.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerFile.h"
#include "zarnkit/MessagesLocalization/MessagesLocalizerItem.h"
#include "zarnkit/MessagesLocalization/SearchCriterias.h"
#include "zarnkit/MessagesLocalization/TranslationItem.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// The name is appended without a separator, so this relies on fixturesDir() ending with a slash.
// The name may itself hold a folder, as in "webmsg_golden/web_messages-fr.zarn_ts".
QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("zarnkit")) + name;
}

// A file that cannot be opened reads as an empty array, the same as an empty file. Tests that
// compare contents therefore also check that the file was saved, copied or listed.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Empties the folder and fills it with the files of a fixture folder (none for an empty name).
void fillFolder(const QString &folder, const QString &fixtureFolder)
{
    // The folder has to be emptied first: QFile::copy() never overwrites, so a file left by an
    // earlier fill would stay in place of the fixture.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (fixtureFolder.isEmpty())
        return;
    const QDir source(fixture(fixtureFolder));
    // The target path is plain concatenation, so the folder must be given with its trailing slash.
    // Subfolders of the fixture are not copied.
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder + name);
}

// The program's own message files, as the source tree holds them.
QString shippedFolder()
{
    return TestSupport::sourcePath(QStringLiteral("data/languages/web_messages/"));
}

// Ends with a slash because callers append file names directly. cleanup() deletes the whole
// folder, so nothing that must outlive a test belongs here.
QString predefinedFolder()
{
    return ApplicationUtils::pathLanguages() + QStringLiteral("web_messages/");
}

// Holds the customised message files and also the traductor_settings.xml that one test writes.
// Like the predefined folder it ends with a slash and is deleted after every test.
QString customFolder()
{
    return ApplicationUtils::pathApplicationSettings() + QStringLiteral("web_messages/");
}

// Name and content of every file of a folder.
QMap<QString, QByteArray> folderState(const QString &folder)
{
    // A QMap keeps its names sorted, so two states compare equal only when names and bytes all
    // agree, and firstKey() is the first file by name.
    QMap<QString, QByteArray> state;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        state.insert(name, fileBytes(dir.filePath(name)));
    return state;
}

// Gives the keys in the order and spelling the items hold, unlike keys() of the file, which the
// tests expect sorted and in lower case. Comparing the two shows whether the item list and the key
// index still agree.
QStringList itemKeys(const MessagesLocalizerFile &file)
{
    QStringList keys;
    for (const MessagesLocalizerItem *item : file.items())
        keys << item->key();
    return keys;
}

// Points a store straight at a fixture folder, without going through the application's folders. By
// default there is no customised folder, so tests add customised messages in memory and never
// write to the fixtures.
LocalizerToolInput fixtureInput(const QString &predefined, const QString &customized = QString())
{
    return LocalizerToolInput(fixture(predefined) + QLatin1Char('/'),
                              customized.isEmpty() ? QString() : customized,
                              QStringLiteral("web_messages"));
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. A new test therefore has to be declared under the private slots. As the class has
// Q_OBJECT in a .cpp file, the .moc file included at the end is needed for it to link.
class TestWebMessages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    // Message file names and folders.
    void langFromFilename_data();
    void langFromFilename();
    void listTranslationFilesKeepsPrefixedMessageFiles();
    void listCodeLangsPutsEnglishFirst();
    void removeLangFileRemovesEmptiedFolder();

    // One message file.
    void goldenFileLoadsAndSavesByteIdentical();
    void keysAreComparedLowerCased();
    void keysDifferingInCaseKeepFirstAndAreLogged();
    void fileWithoutItemsElementHasNoMessages();
    void unreadableFileLeavesObjectAndFileUntouched();
    void modifyKey();
    void removeObsoleteKeys();
    void computeMD5IsStableBase32();
    void copyOwnsItsItems();
    void extractPrestaInfos_data();
    void extractPrestaInfos();

    // The store.
    void translate_data();
    void translate();
    void loadPrunesObsoleteCustomisedMessages();
    void customisedLanguageWithCountryIsOneLanguage();
    void customisedFilesOfOneLanguageInTwoCases_data();
    void customisedFilesOfOneLanguageInTwoCases();
    void pruningNeverTouchesCustomisedFiles_data();
    void pruningNeverTouchesCustomisedFiles();
    void finishedPercentage_data();
    void finishedPercentage();
    void storeListsLanguagesAndKeys();
    void customisationModeEmptiesPredefinedTargetLang();
    void reloadWhileAnotherThreadTranslates();
    void everyPredefinedLanguageHoldsThePageMessages_data();
    void everyPredefinedLanguageHoldsThePageMessages();
    void everyPredefinedLanguageHoldsTheScriptTexts_data();
    void everyPredefinedLanguageHoldsTheScriptTexts();

    // Search.
    void collateText_data();
    void collateText();
    void match_data();
    void match();
    void searchCriteriasIsEmpty();
    void translationItemSortsByColumnKind();
    void labelLanguage();

private:
    // Declared outside the slots so that Qt Test does not run it as a test: it takes arguments and
    // serves the two tests on the shipped files.
    void verifyShippedMessage(const QString &lang, const QString &key);
};

// Qt Test calls this after every test function and every data row, also when that row failed.
// Without it, files copied for one row would make the QFile::copy() calls of the next row fail,
// and a loaded store would leak into tests that expect another one.
void TestWebMessages::cleanup()
{
    QDir(predefinedFolder()).removeRecursively();
    QDir(customFolder()).removeRecursively();
    LocalizedMessage::clear();
}

// The code is what stands between the last dash of the file name and its last extension. Its parts
// are then put in their usual case: language in lower case, a four-letter script with a capital,
// country in capitals. So "zh_hant_tw" becomes "zh_Hant_TW".
void TestWebMessages::langFromFilename_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("lang");
    QTest::newRow("plain") << "/a/web_messages-fr.zarn_ts" << "fr";
    // Only an underscore joins a country to its language. A dash starts the code anew, so "pt-br"
    // reads as "br".
    QTest::newRow("last dash counts") << "web_messages-pt-br.zarn_ts" << "br";
    QTest::newRow("no dash") << "web_messages.zarn_ts" << "";
    // The folder is cut off before the dash is looked for, otherwise "/my-folder/messages" would
    // yield a language.
    QTest::newRow("dash only in folder") << "/my-folder/messages.zarn_ts" << "";
    // Only the last extension goes, so a backup copy gets the code "de.backup" and does not pass
    // for German.
    QTest::newRow("two extensions") << "/a/web_messages-de.backup.zarn_ts" << "de.backup";
    QTest::newRow("country part") << "/a/web_messages-nl_nl.zarn_ts" << "nl_NL";
    QTest::newRow("country part already in capitals") << "/a/web_messages-pt_BR.zarn_ts" << "pt_BR";
    QTest::newRow("script and country parts") << "/a/web_messages-zh_hant_tw.zarn_ts" << "zh_Hant_TW";
    QTest::newRow("language in capitals") << "/a/web_messages-FR.zarn_ts" << "fr";
    QTest::newRow("whole code in capitals") << "/a/web_messages-NL_NL.zarn_ts" << "nl_NL";
}

void TestWebMessages::langFromFilename()
{
    QFETCH(QString, path);
    QFETCH(QString, lang);
    QCOMPARE(LocalizerToolWidget::langFromFilename(path), lang);
}

void TestWebMessages::listTranslationFilesKeepsPrefixedMessageFiles()
{
    // Writing a name lower-cases the code, while reading one restores the usual case. Together
    // they let "nl_NL" live in a file named "nl_nl" and still come back as "nl_NL".
    QCOMPARE(LocalizerToolWidget::formatLangFilename(QStringLiteral("web_messages"), QStringLiteral("FR")),
             QStringLiteral("web_messages-fr.zarn_ts"));

    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // Two of the four names must be dropped: one for its prefix, one for its extension. The prefix
    // in capitals has to be accepted, as it is compared without regard to case.
    for (const char *name : {"web_messages-fr.zarn_ts", "WEB_MESSAGES-de.zarn_ts", "other-en.zarn_ts",
                             "web_messages-it.txt"}) {
        QFile file(folder + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits the pattern completely must still not be listed as a message file.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("web_messages-es.zarn_ts")));

    QStringList names;
    for (const QFileInfo &info : LocalizerToolWidget::listTranslationFiles(folder, QStringLiteral("web_messages")))
        names << info.fileName();
    // Sorting makes the check independent of the order in which the folder is listed. Capitals
    // sort before small letters, hence "WEB_MESSAGES-de" comes first in the expected list.
    names.sort();
    QCOMPARE(names, (QStringList{"WEB_MESSAGES-de.zarn_ts", "web_messages-fr.zarn_ts"}));
    // A folder that does not exist gives an empty list, so callers need no check of their own.
    QVERIFY(LocalizerToolWidget::listTranslationFiles(folder + QStringLiteral("missing/"),
                                                      QStringLiteral("web_messages"))
                .isEmpty());
}

void TestWebMessages::listCodeLangsPutsEnglishFirst()
{
    const LocalizerToolInput input = fixtureInput(QStringLiteral("webmsg_predefined"));
    QStringList listed;
    for (const QFileInfo &info :
         LocalizerToolWidget::listTranslationFiles(input.pathPredefinedTranslations(), input.messagePattern()))
        listed << LocalizerToolWidget::langFromFilename(info.fileName());
    // English is taken out of the listing and expected at the front, while the other languages
    // must keep the order in which the files were listed.
    listed.removeAll(QStringLiteral("en"));
    QCOMPARE(input.listCodeLangs(), QStringList{"en"} + listed);
    // Makes sure the comparison above had something to compare: the fixture holds English and two
    // other languages.
    QCOMPARE(listed.size(), 2);
}

void TestWebMessages::removeLangFileRemovesEmptiedFolder()
{
    QTemporaryDir dir;
    const QString alone = dir.path() + QStringLiteral("/alone/");
    const QString shared = dir.path() + QStringLiteral("/shared/");
    QDir().mkpath(alone);
    QDir().mkpath(shared);
    for (const QString &path : {alone + "web_messages-fr.zarn_ts", shared + "web_messages-fr.zarn_ts",
                                shared + "web_messages-de.zarn_ts"}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The only file of its folder takes the folder with it. In the shared folder the German file
    // keeps the folder alive.
    QVERIFY(LocalizerToolWidget::removeLangFile(alone + "web_messages-fr.zarn_ts"));
    QVERIFY(!QFileInfo::exists(alone));
    QVERIFY(LocalizerToolWidget::removeLangFile(shared + "web_messages-fr.zarn_ts"));
    QVERIFY(QFileInfo::exists(shared + "web_messages-de.zarn_ts"));
    // Removing a file that is not there counts as success, since the wanted state is already
    // reached.
    QVERIFY(LocalizerToolWidget::removeLangFile(shared + "web_messages-xx.zarn_ts"));
}

// Loads a reference file, saves it elsewhere and compares the bytes, so any change in element
// order, escaping, indentation or line ends shows up. An intended change of the format needs a new
// reference file.
void TestWebMessages::goldenFileLoadsAndSavesByteIdentical()
{
    const QString golden = fixture(QStringLiteral("webmsg_golden/web_messages-fr.zarn_ts"));
    MessagesLocalizerFile file;
    QVERIFY(file.load(golden));
    QCOMPARE(file.keyCount(), 3);
    QCOMPARE(file.lang(), QStringLiteral("fr"));
    // This text holds an ampersand, quotes and angle brackets, the characters XML has to escape,
    // so it shows that they survive reading.
    const MessagesLocalizerItem *item = file.item(QStringLiteral("cookiebanner:learn more"));
    QVERIFY(item);
    QCOMPARE(item->translation(), QStringLiteral("En savoir plus & \"plus\" <ici>"));
    // The first tag contains a comma, so tags must not be stored as one comma-separated text:
    // "a,b" and "c" would come back as three tags.
    QCOMPARE(file.item(QStringLiteral("%1 result found !"))->tags(), (QStringList{"a,b", "c"}));
    QVERIFY(file.item(QStringLiteral("form successfully sent !"))->finished());

    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/web_messages-fr.zarn_ts");
    QVERIFY(file.save(copy));
    QCOMPARE(fileBytes(copy), fileBytes(golden));

    // The copy is read again with a plain XML parser, independently of the class that wrote it, to
    // check the type attribute that the list element carries.
    QDomDocument document;
    QVERIFY(document.setContent(fileBytes(copy)));
    QCOMPARE(document.documentElement().firstChildElement(QStringLiteral("items")).attribute(QStringLiteral("type")),
             QStringLiteral("SmartList[MessagesLocalizerItem*]"));

    // The language comes from the name, whatever the file says; a later save keeps the path.
    const QString renamed = dir.path() + QStringLiteral("/web_messages-pt-br.zarn_ts");
    QVERIFY(QFile::copy(golden, renamed));
    MessagesLocalizerFile other;
    QVERIFY(other.load(renamed));
    QCOMPARE(other.lang(), QStringLiteral("br"));
    other.item(QStringLiteral("%1 result found !"))->setTranslation(QStringLiteral("changed"));
    QVERIFY(other.save());
    MessagesLocalizerFile reread;
    QVERIFY(reread.load(renamed));
    QCOMPARE(reread.item(QStringLiteral("%1 result found !"))->translation(), QStringLiteral("changed"));
}

// Keys are lower-cased when an item is added and again when one is looked up, so any spelling
// reaches the same item.
void TestWebMessages::keysAreComparedLowerCased()
{
    MessagesLocalizerFile file;
    MessagesLocalizerItem *added = file.addItem(QStringLiteral("Form:Email FIELD"));
    QCOMPARE(added->key(), QStringLiteral("form:email field"));
    QCOMPARE(file.item(QStringLiteral("FORM:EMAIL field")), added);
    // An existing key returns the item already there. Only an unknown key, as in the next call,
    // creates one, so the count ends at two.
    QCOMPARE(file.itemForcingCreation(QStringLiteral("form:EMAIL field")), added);
    MessagesLocalizerItem *created = file.itemForcingCreation(QStringLiteral("B key"));
    QVERIFY(created != added);
    // The keys come out sorted, not in the order of adding: "b key" was added last and stands
    // first.
    QCOMPARE(file.keys(), (QStringList{"b key", "form:email field"}));
    QCOMPARE(file.keyCount(), 2);
}

void TestWebMessages::keysDifferingInCaseKeepFirstAndAreLogged()
{
    // Set up before load() so that the lines logged while reading the file are caught.
    LogCapture log;
    MessagesLocalizerFile file;
    QVERIFY(file.load(fixture(QStringLiteral("webmsg_duplicate_keys.zarn_ts"))));
    QCOMPARE(file.keyCount(), 2);
    // When two keys differ only in case, the item read first keeps the place and the later one is
    // dropped with a log line.
    QCOMPARE(file.item(QStringLiteral("search placeholder"))->translation(), QStringLiteral("first"));
    // A loaded item keeps the spelling of the file, although lookups go by the lower-case form. An
    // item made with addItem() has its key lower-cased at once.
    QCOMPARE(itemKeys(file), (QStringList{"Search Placeholder", "other"}));
    QVERIFY(log.contains(QStringLiteral("search placeholder"), 2));
    // Items of a foreign registered class or of an unknown class are no messages.
    QVERIFY(log.contains(QStringLiteral("NoSuchClass is not POLY_USE"), 4));
    QVERIFY(!file.item(QStringLiteral("ghost")));
}

void TestWebMessages::fileWithoutItemsElementHasNoMessages()
{
    MessagesLocalizerFile file;
    // Loading replaces what the object held, so this item must be gone even though the file brings
    // no messages of its own.
    file.addItem(QStringLiteral("before"));
    QVERIFY(file.load(fixture(QStringLiteral("webmsg_without_items.zarn_ts"))));
    QCOMPARE(file.keyCount(), 0);
    QVERIFY(file.keys().isEmpty());
    // The other fields are still read when the list of items is missing, so such a file loads
    // successfully and is not treated as damaged.
    QCOMPARE(file.md5(), QStringLiteral("abc"));
    // The fixture's name has no dash, hence no language can be taken from it.
    QCOMPARE(file.lang(), QString());
}

void TestWebMessages::unreadableFileLeavesObjectAndFileUntouched()
{
    QTemporaryDir dir;
    const QString damaged = dir.path() + QStringLiteral("/web_messages-fr.zarn_ts");
    // Works on a copy, so that a load() which wrote to the damaged file would be noticed here
    // without spoiling the fixture.
    QVERIFY(QFile::copy(fixture(QStringLiteral("webmsg_malformed_customized/web_messages-fr.zarn_ts")), damaged));
    const QByteArray before = fileBytes(damaged);

    MessagesLocalizerFile file;
    // The object is first filled from a good file. Both failed loads that follow, one of a
    // malformed file and one of a missing file, must leave these messages and the language as they
    // are.
    QVERIFY(file.load(fixture(QStringLiteral("webmsg_golden/web_messages-fr.zarn_ts"))));
    QVERIFY(!file.load(damaged));
    QVERIFY(!file.load(dir.path() + QStringLiteral("/web_messages-de.zarn_ts")));
    QCOMPARE(file.keyCount(), 3);
    QCOMPARE(file.lang(), QStringLiteral("fr"));
    // The attempt on the missing German file must not create it, so the folder still holds the
    // French one alone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"web_messages-fr.zarn_ts"});
    QCOMPARE(fileBytes(damaged), before);
}

void TestWebMessages::modifyKey()
{
    MessagesLocalizerFile file;
    MessagesLocalizerItem *item = file.addItem(QStringLiteral("old"));
    file.addItem(QStringLiteral("other"));

    // Both names are taken without regard to case. The item object stays the same and gets the new
    // key, and the index must follow: found under "new", gone under "old".
    QVERIFY(file.modifyKey(QStringLiteral("OLD"), QStringLiteral("New")));
    QCOMPARE(item->key(), QStringLiteral("new"));
    QCOMPARE(file.item(QStringLiteral("new")), item);
    QVERIFY(!file.item(QStringLiteral("old")));

    // Renaming a key that does not exist reports failure and must not leave an entry for either
    // name, neither in keys() nor in a lookup.
    QVERIFY(!file.modifyKey(QStringLiteral("missing"), QStringLiteral("ghost")));
    QCOMPARE(file.keys(), (QStringList{"new", "other"}));
    QCOMPARE(file.keyCount(), 2);
    QVERIFY(!file.item(QStringLiteral("ghost")));
}

// The list passed in names the keys to keep, not the ones to remove. The result is true when items
// were dropped, and also for a file that holds no items at all.
void TestWebMessages::removeObsoleteKeys()
{
    MessagesLocalizerFile empty;
    QVERIFY(empty.removeObsoleteKeys(QStringList{"a"}));

    MessagesLocalizerFile file;
    file.addItem(QStringLiteral("a"));
    file.addItem(QStringLiteral("b"));
    // Both keys are in the list, and the extra "c" is simply ignored. Nothing is removed, so the
    // answer is false.
    QVERIFY(!file.removeObsoleteKeys(QStringList{"a", "b", "c"}));
    QCOMPARE(file.keyCount(), 2);

    // Only "b" is kept, so "a" goes. The item list and the key index are checked separately,
    // because both have to lose it.
    QVERIFY(file.removeObsoleteKeys(QStringList{"b"}));
    QCOMPARE(itemKeys(file), QStringList{"b"});
    QCOMPARE(file.keys(), QStringList{"b"});

    // The key "a" was already dropped above, so removing it again reports false. "B" finds "b", as
    // keys ignore case.
    QVERIFY(!file.removeItem(QStringLiteral("a")));
    QVERIFY(file.removeItem(QStringLiteral("B")));
    QCOMPARE(file.keyCount(), 0);
}

void TestWebMessages::computeMD5IsStableBase32()
{
    MessagesLocalizerFile file;
    QVERIFY(file.load(fixture(QStringLiteral("webmsg_golden/web_messages-fr.zarn_ts"))));
    const QString md5 = file.computeMD5();
    // An MD5 digest has 16 bytes, and each byte is written as two base 32 digits, which gives 32
    // characters from the range 0 to 9 and a to v.
    QCOMPARE(md5.size(), 32);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-v]{32}$")).match(md5).hasMatch());
    QCOMPARE(file.md5(), md5);
    // The stored fingerprint is not part of what it covers.
    QCOMPARE(file.computeMD5(), md5);

    // Hash of the document with an empty md5, in base 32.
    MessagesLocalizerFile blank;
    // Loaded afresh because computeMD5() has already stored its result in the first object.
    QVERIFY(blank.load(fixture(QStringLiteral("webmsg_golden/web_messages-fr.zarn_ts"))));
    const QByteArray digest = QCryptographicHash::hash(blank.toString().toUtf8(), QCryptographicHash::Md5);
    QString expected;
    // Every byte is padded to two digits: 5 becomes "05" and 255, being 7 times 32 plus 31,
    // becomes "7v". The cast to quint8 matters where char is signed, since bytes from 128 up would
    // otherwise be negative and not fit two digits.
    for (const char byte : digest)
        expected += QString::number(quint8(byte), 32).rightJustified(2, QLatin1Char('0'));
    QCOMPARE(md5, expected);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/web_messages-fr.zarn_ts");
    // The stored fingerprint has to survive saving and loading, and computing it again from the
    // reloaded file must give the same value.
    QVERIFY(file.save(path));
    MessagesLocalizerFile reloaded;
    QVERIFY(reloaded.load(path));
    QCOMPARE(reloaded.md5(), md5);
    QCOMPARE(reloaded.computeMD5(), md5);

    // A single changed translation must change the fingerprint, otherwise it could not tell two
    // versions of a file apart.
    reloaded.item(QStringLiteral("form successfully sent !"))->setTranslation(QStringLiteral("autre"));
    QVERIFY(reloaded.computeMD5() != md5);
}

// Covers the copy constructor, the assignment and copy(), which must all duplicate the items. If a
// copy shared its item pointers with the source, editing one would change the other.
void TestWebMessages::copyOwnsItsItems()
{
    MessagesLocalizerFile source;
    QVERIFY(source.load(fixture(QStringLiteral("webmsg_golden/web_messages-fr.zarn_ts"))));
    source.computeMD5();

    MessagesLocalizerFile copy(source);
    MessagesLocalizerFile assigned;
    // The target of the assignment already holds an item. It must disappear, as the comparison of
    // the keys with those of the source shows.
    assigned.addItem(QStringLiteral("dropped"));
    assigned = source;
    MessagesLocalizerFile copied;
    copied.copy(source);

    for (MessagesLocalizerFile *target : {&copy, &assigned, &copied}) {
        QCOMPARE(target->keys(), source.keys());
        QCOMPARE(target->md5(), source.md5());
        QCOMPARE(target->lang(), source.lang());
        MessagesLocalizerItem *item = target->item(QStringLiteral("form successfully sent !"));
        QVERIFY(item);
        // A different pointer proves that the item was duplicated. The next check proves that the
        // copy's index points into its own list and not into another one.
        QVERIFY(item != source.item(QStringLiteral("form successfully sent !")));
        QVERIFY(target->items().contains(item));
        QCOMPARE(item->comment(), QStringLiteral("fin de formulaire"));
        // Changes the text in each of the three copies. After the loop the source must still have
        // its original text.
        item->setTranslation(QStringLiteral("changed"));
    }
    QCOMPARE(source.item(QStringLiteral("form successfully sent !"))->translation(),
             QStringLiteral("Formulaire envoyé, merci !"));
    QVERIFY(copy.toString() != source.toString());
}

// Only the first line of the comment counts. It is split at its first "@" and both halves are
// trimmed, so "a@b@c" gives "a" and "b@c". Something must stand before the "@": "@shop" is not a
// pair.
void TestWebMessages::extractPrestaInfos_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("pair") << " module @ shop \nsecond@line" << true << "module" << "shop";
    QTest::newRow("at first") << "@shop" << false << "keep-b" << "keep-a";
    QTest::newRow("none on first line") << "plain\nmodule@shop" << false << "keep-b" << "keep-a";
    QTest::newRow("empty") << "" << false << "keep-b" << "keep-a";
    QTest::newRow("two ats") << "a@b@c" << true << "a" << "b@c";
}

void TestWebMessages::extractPrestaInfos()
{
    QFETCH(QString, comment);
    MessagesLocalizerItem item;
    item.setComment(comment);
    // The start values show whether the call wrote to its arguments: when no pair is found both
    // must keep them. The part after the "@" is the first argument, the part before it the second.
    QString after = QStringLiteral("keep-a");
    QString before = QStringLiteral("keep-b");
    QTEST(item.extractPrestaInfos(after, before), "found");
    QTEST(before, "before");
    QTEST(after, "after");
}

// The expected order of sources is the customised text, then the predefined text of the same
// language, then the English one, and an empty string when nobody knows the key. An empty
// customised text does not count, so the predefined text shows through.
void TestWebMessages::translate_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("text");
    QTest::newRow("customised text") << "form successfully sent !" << "fr" << "Merci, votre message est parti";
    QTest::newRow("empty customised text") << "search placeholder" << "fr" << "Rechercher sur le site";
    QTest::newRow("predefined only") << "label button send form" << "fr" << "Envoyer";
    QTest::newRow("english fallback") << "cookiebanner:i understand" << "fr" << "Got it";
    QTest::newRow("english fallback, other language") << "search placeholder" << "de" << "Search the site";
    QTest::newRow("unknown key") << "no such key" << "fr" << "";
    QTest::newRow("key in another case") << "Form Successfully Sent !" << "fr" << "Merci, votre message est parti";
    // Keys ignore case, but language codes do not: "FR" is an unknown language here and gets the
    // English text, just like "xx".
    QTest::newRow("language in another case") << "search placeholder" << "FR" << "Search the site";
    QTest::newRow("unknown language") << "label button send form" << "xx" << "Send";
}

void TestWebMessages::translate()
{
    QFETCH(QString, key);
    QFETCH(QString, lang);
    QFETCH(QString, text);
    // Both folders have to be filled before load(), which reads them.
    fillFolder(predefinedFolder(), QStringLiteral("webmsg_predefined"));
    fillFolder(customFolder(), QStringLiteral("webmsg_customized"));
    QVERIFY(LocalizedMessage::load());
    QCOMPARE(LocalizedMessage::translate(key, lang), text);
}

// A language with a country part (nl_NL) is saved under a lower-case file name: it is read back
// under the code the sites and the settings use, and listed once.
void TestWebMessages::customisedLanguageWithCountryIsOneLanguage()
{
    fillFolder(predefinedFolder(), QStringLiteral("webmsg_predefined"));
    fillFolder(customFolder(), QStringLiteral("webmsg_customized"));
    const QString key = QStringLiteral("label button send form");
    {
        DataLocalizer store;
        store.setInput(LocalizerToolInput(predefinedFolder(), customFolder(), QStringLiteral("web_messages")));
        store.load();
        // The second argument asks for the language to be created when the store has no customised
        // messages for it yet.
        MessagesLocalizerFile *dutch = store.localizerCustom(QStringLiteral("nl_NL"), true);
        dutch->itemForcingCreation(key)->setTranslation(QStringLiteral("Verzenden"));
        // The object keeps "nl_NL" as its language, while the name built for the file is in lower
        // case.
        QVERIFY(dutch->save(customFolder()
                            + LocalizerToolWidget::formatLangFilename(QStringLiteral("web_messages"), dutch->lang())));
    }
    QVERIFY(QFileInfo::exists(customFolder() + QStringLiteral("web_messages-nl_nl.zarn_ts")));

    LocalizedMessage::load();
    QCOMPARE(LocalizedMessage::translate(key, QStringLiteral("nl_NL")), QStringLiteral("Verzenden"));
    // The filter ignores case, so a second entry "nl_nl" made from the file name would be found
    // too and fail the comparison.
    QCOMPARE(LocalizedMessage::langs().filter(QStringLiteral("nl_"), Qt::CaseInsensitive), QStringList{"nl_NL"});

    DataLocalizer store;
    store.setInput(LocalizerToolInput(predefinedFolder(), customFolder(), QStringLiteral("web_messages")));
    store.load();
    QCOMPARE(store.customizedLangs().filter(QStringLiteral("nl_"), Qt::CaseInsensitive), QStringList{"nl_NL"});
    QCOMPARE(store.localizerCustom(QStringLiteral("nl_NL"), false)->lang(), QStringLiteral("nl_NL"));
}

// The file with the lower-case name is read first. If all its messages are obsolete it is deleted
// and the other file takes its place, so nothing is left unread. If it holds valid texts, the
// other file stays on disk and is reported. The column left lists the files expected afterwards,
// unread the one reported. The rows with two files need a file system that keeps names apart which
// differ only in case.
void TestWebMessages::customisedFilesOfOneLanguageInTwoCases_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("firstHolds");
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QString>("secondHolds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("unread");

    const QString merci = QStringLiteral("Merci, votre message est parti");
    QTest::newRow("country in capitals, all obsolete")
        << "nl_NL" << "web_messages-nl_NL.zarn_ts" << "obsolete" << "web_messages-nl_nl.zarn_ts" << "texts" << merci
        << QStringList{"web_messages-nl_NL.zarn_ts", "web_messages-nl_nl.zarn_ts"} << "web_messages-nl_NL.zarn_ts";
    QTest::newRow("country in capitals, empty")
        << "nl_NL" << "web_messages-nl_NL.zarn_ts" << "empty" << "web_messages-nl_nl.zarn_ts" << "texts" << merci
        << QStringList{"web_messages-nl_NL.zarn_ts", "web_messages-nl_nl.zarn_ts"} << "web_messages-nl_NL.zarn_ts";
    QTest::newRow("country in lower case, all obsolete")
        << "nl_NL" << "web_messages-nl_nl.zarn_ts" << "obsolete" << "web_messages-nl_NL.zarn_ts" << "texts" << merci
        << QStringList{"web_messages-nl_NL.zarn_ts"} << "";
    QTest::newRow("language in capitals, all obsolete")
        << "fr" << "web_messages-FR.zarn_ts" << "obsolete" << "web_messages-fr.zarn_ts" << "texts" << merci
        << QStringList{"web_messages-FR.zarn_ts", "web_messages-fr.zarn_ts"} << "web_messages-FR.zarn_ts";
    QTest::newRow("language in lower case, all obsolete")
        << "fr" << "web_messages-fr.zarn_ts" << "obsolete" << "web_messages-FR.zarn_ts" << "texts" << merci
        << QStringList{"web_messages-FR.zarn_ts"} << "";
    // A single file in capitals is read normally and keeps its name. It is neither renamed nor
    // reported.
    QTest::newRow("language alone in capitals")
        << "fr" << "web_messages-FR.zarn_ts" << "texts" << "" << "" << merci
        << QStringList{"web_messages-FR.zarn_ts"} << "";
    QTest::newRow("both hold texts: the lower-case name is read")
        << "fr" << "web_messages-FR.zarn_ts" << "other texts" << "web_messages-fr.zarn_ts" << "texts" << merci
        << QStringList{"web_messages-FR.zarn_ts", "web_messages-fr.zarn_ts"} << "web_messages-FR.zarn_ts";
}

// Two customised files of one language whose names differ in case, as a copy or a sync can
// leave them: they read as that one language, neither is deleted unread, and a file left unread
// is said, whichever of the two the folder lists first.
void TestWebMessages::customisedFilesOfOneLanguageInTwoCases()
{
    QFETCH(QString, lang);
    QFETCH(QString, firstName);
    QFETCH(QString, firstHolds);
    QFETCH(QString, secondName);
    QFETCH(QString, secondHolds);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    QFETCH(QString, unread);

    const QString key = QStringLiteral("form successfully sent !");
    // Returns a bool instead of using QVERIFY inside, because that macro contains a bare return,
    // which does not compile in a function with a result. An empty name means the row has no
    // second file and counts as success.
    const auto write = [&](const QString &name, const QString &holds) {
        if (name.isEmpty())
            return true;
        const QString path = customFolder() + name;
        // The Spanish fixture can stand in for any language, as the language is taken from the new
        // file name and not from the content.
        if (holds == QLatin1String("obsolete"))
            return QFile::copy(fixture(QStringLiteral("webmsg_all_obsolete_customized/web_messages-es.zarn_ts")), path);
        // For "empty" this object is saved as it is, without any item. The other two cases load
        // the French customised fixture first, and "other texts" then differs from "texts" in one
        // translation, so the test can tell which file was read.
        MessagesLocalizerFile file;
        if (holds != QLatin1String("empty")) {
            if (!file.load(fixture(QStringLiteral("webmsg_customized/web_messages-fr.zarn_ts"))))
                return false;
            if (holds == QLatin1String("other texts"))
                file.item(key)->setTranslation(QStringLiteral("Autre texte"));
        }
        return file.save(path);
    };
    const QString mainRoad = QStringLiteral("the program's start");
    // The same files are read once through LocalizedMessage and once through a DataLocalizer in
    // customisation mode, and both must come to the same result.
    for (const QString &road : {mainRoad, QStringLiteral("the editor")}) {
        // Filled anew for each way of loading, since the load before it may have deleted a file.
        fillFolder(predefinedFolder(), QStringLiteral("webmsg_predefined"));
        fillFolder(customFolder(), QString());
        QVERIFY(write(firstName, firstHolds));
        QVERIFY(write(secondName, secondHolds));

        // One capture for each pass, started after the files are written and before they are read,
        // so a report from the first pass cannot satisfy the second.
        LogCapture log;
        QStringList langs;
        QString translated;
        if (road == mainRoad) {
            LocalizedMessage::load();
            langs = LocalizedMessage::langs();
            translated = LocalizedMessage::translate(key, lang);
        } else {
            DataLocalizer store;
            store.setMode(DataLocalizer::CustomizationMessages);
            store.setInput(LocalizedMessage::localizerConfig());
            store.load();
            langs = store.langs();
            translated = store.translation(key, lang);
        }
        const QString where = road + QStringLiteral(": ");

        // Collects every spelling of the language in the list and expects exactly one, in its
        // usual case. The anchors keep longer codes that merely contain it from matching.
        QVERIFY2(langs.filter(QRegularExpression(QLatin1Char('^') + lang + QLatin1Char('$'),
                                                 QRegularExpression::CaseInsensitiveOption))
                     == QStringList{lang},
                 qPrintable(where + langs.join(QLatin1Char(' '))));
        QCOMPARE(translated, text);
        // Sorted by name with capitals first, which is the order the rows use for their expected
        // lists.
        const QStringList files = QDir(customFolder()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, left);
        // Every file that held the user's texts is still there, with them.
        for (const QString &name : {firstName, secondName}) {
            // The ending "texts" fits both "texts" and "other texts", the two contents that hold
            // something of the user's. Obsolete and empty files are allowed to go.
            const QString holds = name == firstName ? firstHolds : secondHolds;
            if (name.isEmpty() || !holds.endsWith(QLatin1String("texts")))
                continue;
            MessagesLocalizerFile kept;
            QVERIFY2(kept.load(customFolder() + name), qPrintable(where + name + QStringLiteral(" was deleted")));
            QVERIFY(kept.item(key));
            QCOMPARE(kept.item(key)->translation(),
                     holds == QLatin1String("other texts") ? QStringLiteral("Autre texte") : text);
        }
        // A file left unread is said; a file read is not.
        for (const QString &name : {firstName, secondName}) {
            if (name.isEmpty())
                continue;
            // The full path is part of the searched text, because the two names differ only in
            // case and the report has to name the right one.
            const bool said = log.contains(QStringLiteral("left unread: ") + customFolder() + name, LogFailure);
            QVERIFY2(said == (name == unread), qPrintable(where + name + (said ? QStringLiteral(" said unread")
                                                                               : QStringLiteral(" not said unread"))));
        }
    }
}

void TestWebMessages::loadPrunesObsoleteCustomisedMessages()
{
    fillFolder(predefinedFolder(), QStringLiteral("webmsg_predefined"));
    fillFolder(customFolder(), QStringLiteral("webmsg_customized"));
    // Adds a language whose messages are all unknown to the predefined files. Nothing remains
    // after pruning, so the file itself has to be deleted and Spanish must vanish from the list of
    // languages.
    QFile::copy(fixture(QStringLiteral("webmsg_all_obsolete_customized/web_messages-es.zarn_ts")),
                customFolder() + QStringLiteral("web_messages-es.zarn_ts"));
    LocalizedMessage::load();

    QVERIFY(!QFileInfo::exists(customFolder() + QStringLiteral("web_messages-es.zarn_ts")));
    QVERIFY(!LocalizedMessage::langs().contains(QStringLiteral("es")));
    // Read again from disk, because pruning must change the file and not only the messages in
    // memory.
    MessagesLocalizerFile fr;
    QVERIFY(fr.load(customFolder() + QStringLiteral("web_messages-fr.zarn_ts")));
    QCOMPARE(fr.keys(), (QStringList{"form successfully sent !", "search placeholder"}));
    // The fingerprint is the one stored in the customised file, not one computed after loading.
    // For German, the answer is an empty string.
    QCOMPARE(LocalizedMessage::md5CustomTranslationFile(QStringLiteral("fr")), QStringLiteral("md5customfr"));
    QCOMPARE(LocalizedMessage::md5CustomTranslationFile(QStringLiteral("de")), QString());
    QCOMPARE(LocalizedMessage::localizerConfig().pathCustomizedTranslations(), customFolder());
    QCOMPARE(LocalizedMessage::localizerConfig().messagePattern(), QStringLiteral("web_messages"));
}

// A message is obsolete when no predefined file has its key, so this can be judged only if the
// predefined files were all read. With an empty folder or an unreadable file, keys still in use
// would look obsolete and the user's texts would be lost. A customised file that cannot be parsed
// must be left alone as well.
void TestWebMessages::pruningNeverTouchesCustomisedFiles_data()
{
    QTest::addColumn<QString>("predefined");
    QTest::addColumn<QString>("customized");
    QTest::addColumn<bool>("predefinedDamaged");
    QTest::newRow("empty predefined folder") << "" << "webmsg_customized" << false;
    QTest::newRow("unreadable predefined file") << "webmsg_predefined" << "webmsg_all_obsolete_customized" << true;
    QTest::newRow("malformed customised file") << "webmsg_predefined" << "webmsg_malformed_customized" << false;
}

void TestWebMessages::pruningNeverTouchesCustomisedFiles()
{
    QFETCH(QString, predefined);
    QFETCH(QString, customized);
    QFETCH(bool, predefinedDamaged);
    fillFolder(predefinedFolder(), predefined);
    fillFolder(customFolder(), customized);
    if (predefinedDamaged) {
        // The good file is removed first, since QFile::copy() would refuse to replace it with the
        // malformed one.
        QFile::remove(predefinedFolder() + QStringLiteral("web_messages-fr.zarn_ts"));
        QVERIFY(QFile::copy(fixture(QStringLiteral("webmsg_malformed_customized/web_messages-fr.zarn_ts")),
                            predefinedFolder() + QStringLiteral("web_messages-fr.zarn_ts")));
    }
    // Taken before the first load. It must hold at least one file, because firstKey() on an empty
    // map is not allowed.
    const auto before = folderState(customFolder());
    // The time of change also reveals a file that was rewritten with the very same bytes, which
    // the comparison of contents would miss.
    const QDateTime modified = QFileInfo(customFolder() + before.firstKey()).lastModified();

    LocalizedMessage::load();
    QCOMPARE(folderState(customFolder()), before);
    QCOMPARE(QFileInfo(customFolder() + before.firstKey()).lastModified(), modified);

    // The same through an editor's store in customisation mode.
    DataLocalizer store;
    store.setMode(DataLocalizer::CustomizationMessages);
    store.setInput(LocalizedMessage::localizerConfig());
    store.load();
    QCOMPARE(folderState(customFolder()), before);
}

// The percentage is the share of finished messages among the files that hold the key, rounded to a
// whole number: two of three give 67, and one of two gives 50 even though the fixture has three
// languages. A key that is in no file gives 0 and must not lead to a division by zero.
void TestWebMessages::finishedPercentage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("predefined");
    QTest::addColumn<int>("customized");
    QTest::newRow("two of three") << "form successfully sent !" << 67 << 100;
    QTest::newRow("one of two") << "Search Placeholder" << 50 << 0;
    QTest::newRow("one of one") << "cookiebanner:i understand" << 0 << 0;
    QTest::newRow("in no file") << "no such key" << 0 << 0;
}

void TestWebMessages::finishedPercentage()
{
    QFETCH(QString, key);
    DataLocalizer store;
    store.setInput(fixtureInput(QStringLiteral("webmsg_predefined")));
    store.loadPredefinedMessagesAndSettings(QStringList());
    // Customised messages are made in memory for French alone: one finished, which gives 100, and
    // one left as created, which gives 0.
    MessagesLocalizerFile *custom = store.localizerCustom(QStringLiteral("fr"), true);
    custom->addItem(QStringLiteral("form successfully sent !"))->setFinished(true);
    custom->addItem(QStringLiteral("search placeholder"));
    QTEST(store.calculFinishedMessagePredefined(key), "predefined");
    QTEST(store.calculFinishedMessageCustomized(key), "customized");
}

void TestWebMessages::storeListsLanguagesAndKeys()
{
    DataLocalizer store;
    store.setInput(fixtureInput(QStringLiteral("webmsg_predefined")));
    // The list names keys to leave out of the loaded files. The call before each such load in
    // other tests passes an empty list, which keeps everything.
    store.loadPredefinedMessagesAndSettings(QStringList{"search placeholder"});
    QCOMPARE(store.predefinedLangs(), (QStringList{"de", "en", "fr"}));
    // Counts the different keys over all languages, including the excluded one, and not the
    // messages of a single file.
    QCOMPARE(store.totalKeyCount(), 4);
    // Excluded keys leave the files but stay known.
    QCOMPARE(store.predefinedKeys(), (QStringList{"cookiebanner:i understand", "form successfully sent !",
                                                  "label button send form", "search placeholder"}));
    QVERIFY(!store.localizerPredefined(QStringLiteral("en"))->item(QStringLiteral("search placeholder")));
    QVERIFY(store.predefinedMessagesLoaded());

    // With false an unknown language gives a null pointer, with true it is created. Callers that
    // pass false have to check the result.
    QVERIFY(!store.localizerCustom(QStringLiteral("it"), false));
    store.localizerCustom(QStringLiteral("it"), true);
    store.localizerCustom(QStringLiteral("en"), true)->addItem(QStringLiteral("label button send form"));
    // Italian was created but has no message. It is therefore in customLangs(), but not in
    // customizedLangs(), which lists a language once it holds an item.
    QCOMPARE(store.customLangs(), (QStringList{"en", "it"}));
    QCOMPARE(store.customizedLangs(), QStringList{"en"});
    // The union of predefined and customised languages, sorted, with English listed once although
    // it is in both.
    QCOMPARE(store.langs(), (QStringList{"de", "en", "fr", "it"}));
    QVERIFY(store.isMessageCustomized(QStringLiteral("en"), QStringLiteral("LABEL button send form")));
    QVERIFY(!store.isMessageCustomized(QStringLiteral("fr"), QStringLiteral("label button send form")));
    QCOMPARE(store.translationSource(QStringLiteral("form successfully sent !")), QStringLiteral("Form sent, thank you!"));

    // The German messages are added as customised ones under the code "nl". The new object must
    // take that code and not keep the one of its source.
    MessagesLocalizerFile *added = store.addMessagesCustomizedDataLangs(QStringLiteral("nl"),
                                                                         *store.localizerPredefined(QStringLiteral("de")));
    QCOMPARE(added->lang(), QStringLiteral("nl"));
    QCOMPARE(store.translation(QStringLiteral("form successfully sent !"), QStringLiteral("nl")),
             QStringLiteral("Formular gesendet"));
    // Without a language code there is nothing to file the messages under, so the result is a null
    // pointer.
    QVERIFY(!store.addMessagesCustomizedDataLangs(QString(), *added));

    store.clearMessages();
    QVERIFY(store.langs().isEmpty());
    QCOMPARE(store.totalKeyCount(), 0);
}

void TestWebMessages::customisationModeEmptiesPredefinedTargetLang()
{
    const QString settingsPath = customFolder() + QStringLiteral("traductor_settings.xml");
    LocalizerToolSettings saved;
    saved.mPreferedSourceLang = QStringLiteral("fr");
    saved.mPreferedTargetLang = QStringLiteral("de");
    saved.mCustomLangs = QStringList{"de", "en"};
    QVERIFY(saved.save(settingsPath));

    DataLocalizer store;
    store.setMode(DataLocalizer::CustomizationMessages);
    store.setInput(fixtureInput(QStringLiteral("webmsg_predefined")));
    // The basic settings have to be loaded before the predefined messages, because only the second
    // step can tell which of the saved languages are predefined.
    store.loadBasicSettings();
    QCOMPARE(store.settings().mCustomLangs, (QStringList{"de", "en"}));
    store.loadPredefinedMessagesAndSettings(QStringList());
    // The saved target "de" is a predefined language, and in customisation mode such a target is
    // emptied. The store then answers with "fr", which is also the saved source language, and
    // translationTarget() gives the French text.
    QCOMPARE(store.settings().mPreferedTargetLang, QString());
    QCOMPARE(store.preferedTargetLang(), QStringLiteral("fr"));
    QCOMPARE(store.translationTarget(QStringLiteral("label button send form")), QStringLiteral("Envoyer"));

    // A language only customised stays the target.
    QVERIFY(QFile::remove(settingsPath));
    saved.mCustomLangs = QStringList{"de", "eo"};
    // No predefined file exists for "eo", so this target must survive the second step, unlike "de"
    // above.
    saved.mPreferedTargetLang = QStringLiteral("eo");
    QVERIFY(saved.save(settingsPath));
    DataLocalizer other;
    other.setMode(DataLocalizer::CustomizationMessages);
    other.setInput(fixtureInput(QStringLiteral("webmsg_predefined")));
    other.loadBasicSettings();
    other.loadPredefinedMessagesAndSettings(QStringList());
    QCOMPARE(other.preferedTargetLang(), QStringLiteral("eo"));

    // The translation manager's own settings file is missing here.
    LogCapture log;
    // No mode is set here, so the store looks for the other settings file. That file being absent
    // is logged and the target language becomes "en".
    DataLocalizer manager;
    manager.loadBasicSettings();
    QVERIFY(log.contains(QStringLiteral("admin_traductor_settings.xml"), 2));
    QCOMPARE(manager.preferedTargetLang(), QStringLiteral("en"));
}

void TestWebMessages::reloadWhileAnotherThreadTranslates()
{
    fillFolder(predefinedFolder(), QStringLiteral("webmsg_predefined"));
    fillFolder(customFolder(), QStringLiteral("webmsg_customized"));
    LocalizedMessage::load();

    // These three are shared between two threads without a lock, so they must be atomic. With a
    // plain bool the loop might never see the request to stop.
    std::atomic<bool> stop{false};
    std::atomic<int> lookups{0};
    std::atomic<int> wrong{0};
    // Mismatches are only counted here and checked after join(): a QCOMPARE inside the lambda
    // would leave the lambda and not the test.
    std::thread generator([&] {
        while (!stop) {
            if (LocalizedMessage::translate(QStringLiteral("form successfully sent !"), QStringLiteral("fr"))
                != QLatin1String("Merci, votre message est parti"))
                ++wrong;
            // The fixtures give four keys and three languages. A store caught in the middle of a
            // reload would show fewer.
            if (LocalizedMessage::keys().size() != 4 || LocalizedMessage::langs().size() != 3)
                ++wrong;
            ++lookups;
        }
    });
    for (int i = 0; i < 100; ++i)
        LocalizedMessage::load();
    // The flag must be set before join(), or the loop would never end. Nothing between starting
    // the thread and joining it may return early, because destroying a std::thread that is still
    // joinable ends the program.
    stop = true;
    generator.join();
    // Without at least one lookup the count of mismatches would be zero for want of any test.
    QVERIFY(lookups > 0);
    // Every lookup saw a whole store, never one being rebuilt.
    QCOMPARE(wrong.load(), 0);
}

void TestWebMessages::everyPredefinedLanguageHoldsThePageMessages_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");

    const auto files = LocalizerToolWidget::listTranslationFiles(shippedFolder(), QStringLiteral("web_messages"));
    // Guards against a wrong path: with no files there would be no rows to check. At least two are
    // needed, English and a language to compare with it.
    QVERIFY(files.size() >= 2);
    // Keys the generated pages ask for: a protected page's prompt and its answer to a wrong
    // password, an unfinished page's notice.
    const QStringList keys{"Enter your password", "The password is wrong", "Page under construction"};
    // One row for each pair of language and key, so a failure names both. Five languages, for
    // instance, would give fifteen rows.
    for (const QFileInfo &info : files) {
        const QString lang = LocalizerToolWidget::langFromFilename(info.fileName());
        for (const QString &key : keys)
            QTest::addRow("%s: %s", qPrintable(lang), qPrintable(key)) << lang << key;
    }
}

void TestWebMessages::everyPredefinedLanguageHoldsThePageMessages()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    verifyShippedMessage(lang, key);
}

void TestWebMessages::everyPredefinedLanguageHoldsTheScriptTexts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");

    // Every text that the site's scripts ask their translator for, through SlTranslator.tr or
    // a local translate() around it.
    const QRegularExpression call(QStringLiteral("(?:SlTranslator\\.tr|\\btranslate)\\(\\s*(['\"])(.*?)\\1"));
    QStringList keys;
    QDirIterator scripts(TestSupport::sourcePath(QStringLiteral("data/web_resources")), {QStringLiteral("*.js")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (scripts.hasNext()) {
        // The pattern is applied to the whole script and not line by line, so a call whose text
        // starts on the next line is found too.
        const QString text = QString::fromUtf8(fileBytes(scripts.next()));
        // The closing quote must be the same as the opening one, so translate("it's done") yields
        // the whole text and does not stop at the apostrophe. The text is the second capture, the
        // first being the quote. Texts passed as a variable are not found.
        for (auto match = call.globalMatch(text); match.hasNext();)
            keys << match.next().captured(2).toLower();
    }
    // Several scripts may ask for the same text, which would give several rows of the same name.
    // Sorting then makes the order independent of how the folders are walked.
    keys.removeDuplicates();
    keys.sort();
    // If the folder or the pattern no longer matched any call, the test would have nothing to
    // check, so an empty list has to fail here.
    QVERIFY(!keys.isEmpty());

    const auto files = LocalizerToolWidget::listTranslationFiles(shippedFolder(), QStringLiteral("web_messages"));
    QVERIFY(files.size() >= 2);
    for (const QFileInfo &info : files) {
        const QString lang = LocalizerToolWidget::langFromFilename(info.fileName());
        // qAsConst() keeps the range loop from detaching the list, which a loop over a non-const
        // Qt container may do.
        for (const QString &key : qAsConst(keys))
            QTest::addRow("%s: %s", qPrintable(lang), qPrintable(key)) << lang << key;
    }
}

void TestWebMessages::everyPredefinedLanguageHoldsTheScriptTexts()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    verifyShippedMessage(lang, key);
}

// A failing QVERIFY leaves only this function, not its caller, so both tests call it as their last
// statement.
void TestWebMessages::verifyShippedMessage(const QString &lang, const QString &key)
{
    QDir().mkpath(predefinedFolder());
    const QDir shipped(shippedFolder());
    // Copies the shipped files into the predefined folder. Each copy must succeed, which needs the
    // folder cleared by cleanup() after the row before.
    for (const QString &name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), predefinedFolder() + name));
    QVERIFY(LocalizedMessage::load());

    // The language's own file holds the text: translate() alone would fall back to English.
    DataLocalizer store;
    store.setInput(LocalizedMessage::localizerConfig());
    store.loadPredefinedMessagesAndSettings(QStringList());
    const MessagesLocalizerFile *file = store.localizerPredefined(lang);
    QVERIFY(file);
    const MessagesLocalizerItem *item = file->item(key);
    QVERIFY2(item, qPrintable(key));
    // A text that is present but still marked as unfinished does not count as a translation.
    QVERIFY(item->finished());

    const QString text = LocalizedMessage::translate(key, lang);
    // The store the program uses must return exactly the text of this language's file, with no
    // customised text in front of it.
    QCOMPARE(text, item->translation());
    QVERIFY(!text.trimmed().isEmpty());
    // Rejects a text that is merely the key between asterisks, as in "*key*".
    QVERIFY(text != QLatin1Char('*') + key + QLatin1Char('*'));
    // The default language would be compared with itself, so it is left out. For the others, a
    // translation identical to the English text fails, even where the two languages happen to
    // share a word.
    if (lang != LocalizedMessage::defaultlang())
        QVERIFY2(text != LocalizedMessage::translate(key, LocalizedMessage::defaultlang()),
                 qPrintable(QStringLiteral("not translated: ") + text));
}

// Spaces are simplified before punctuation is turned into spaces, which is why "l'été!" keeps a
// space at its end while the padding around "Café" is gone. Accents are dropped from Latin-1
// letters, "ß" and "æ" disappear, and letters beyond Latin-1 are only lower-cased.
void TestWebMessages::collateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("french") << QStringLiteral("l'été!") << QStringLiteral("l ete ");
    QTest::newRow("spaces simplified") << QStringLiteral("  Café \t CRÈME ") << QStringLiteral("cafe creme");
    QTest::newRow("sharp s and ae vanish") << QStringLiteral("straße æ") << QStringLiteral("strae ");
    QTest::newRow("beyond latin-1 kept") << QStringLiteral("Ωmega ő") << QStringLiteral("ωmega ő");
}

void TestWebMessages::collateText()
{
    QFETCH(QString, text);
    QTEST(MessagesLocalizerItem::collateText(text), "folded");
}

void TestWebMessages::match_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<bool>("matches");
    // The patterns are applied to the key and come first: a key that misses them is rejected even
    // if its translation contains the searched word.
    const QStringList form{"form:"};
    QTest::newRow("pattern, no text") << "Form:Email field" << "" << "" << form << true;
    QTest::newRow("pattern misses") << "search placeholder" << "" << "" << form << false;
    QTest::newRow("pattern blocks a text hit") << "search placeholder" << "Rechercher" << "rech" << form << false;
    QTest::newRow("empty criteria") << "any" << "" << "" << QStringList() << true;
    // Both the text and the query are folded, so "cafe" and "CAFÉ" find the same message.
    QTest::newRow("folded word") << "k" << "Un café noir" << "cafe" << QStringList() << true;
    QTest::newRow("typed with accent") << "k" << "Un café noir" << "CAFÉ" << QStringList() << true;
    QTest::newRow("both words in translation") << "k" << "noir et café" << "cafe noir" << QStringList() << true;
    QTest::newRow("both words in key") << "label button send" << "x" << "send label" << QStringList() << true;
    // All words must be found in the same field. Here "label" is in the key and "cafe" in the
    // translation, so there is no match, while the order of words within a field does not matter.
    QTest::newRow("words split between key and text") << "label button" << "café" << "cafe label"
                                                       << QStringList() << false;
    // A query may start in the middle of a word and hold punctuation, and a hit in the key alone
    // is enough.
    QTest::newRow("query in key") << "cookiebanner:learn more" << "x" << "banner:learn" << QStringList() << true;
}

void TestWebMessages::match()
{
    QFETCH(QString, key);
    QFETCH(QString, translation);
    QFETCH(QString, query);
    QFETCH(QStringList, patterns);
    MessagesLocalizerItem item;
    item.setKey(key);
    item.setTranslation(translation);
    SearchCriterias criteria;
    // The criteria take both the whole query and its separate words, so this prepares them from
    // the typed text with the splitting function of the search field.
    criteria.setKeywords(query.trimmed(), SearchLineEdit::basicSplitWords(query));
    criteria.setPatterns(patterns);
    QTEST(item.match(criteria, nullptr), "matches");
}

void TestWebMessages::searchCriteriasIsEmpty()
{
    SearchCriterias criteria;
    QVERIFY(criteria.isEmpty());
    // A query without any words still counts as empty, although the full text is kept and can be
    // read back. Code that builds criteria has to pass the split words as well.
    criteria.setKeywords(QStringLiteral("text"), QStringList());
    QVERIFY(criteria.isEmpty());
    QCOMPARE(criteria.fullSearchQuery(), QStringLiteral("text"));
    criteria.setPatterns(QStringList{"form:"});
    QVERIFY(!criteria.isEmpty());
    SearchCriterias copy = criteria;
    QCOMPARE(copy.patterns(), QStringList{"form:"});
}

void TestWebMessages::translationItemSortsByColumnKind()
{
    // The first column sorts by text and the third by number. Items given to setItem() belong to
    // the table, which deletes them.
    QTableWidget table(3, 3);
    const QStringList keys{"beta", "Alpha", "gamma"};
    const QList<int> percents{100, 9, 50};
    for (int row = 0; row < 3; ++row) {
        auto *key = new TranslationItem;
        key->setText(keys.at(row));
        table.setItem(row, 0, key);
        auto *percent = new TranslationItem;
        percent->setText(QString::number(percents.at(row)) + QLatin1Char('%'));
        // The number for sorting is stored apart from the shown text. By text alone "100%" would
        // come before "50%" and "9%".
        percent->setData(Qt::UserRole, percents.at(row));
        table.setItem(row, 2, percent);
    }
    // Reads a column from top to bottom as it stands now, so it has to be called again after each
    // sort.
    const auto column = [&table](int index) {
        QStringList texts;
        for (int row = 0; row < table.rowCount(); ++row)
            texts << table.item(row, index)->text();
        return texts;
    };
    table.sortItems(2);
    QCOMPARE(column(2), (QStringList{"9%", "50%", "100%"}));
    table.sortItems(0);
    QCOMPARE(column(0), (QStringList{"Alpha", "beta", "gamma"}));

    TranslationItem noInt;
    noInt.setData(Qt::UserRole, QStringLiteral("1"));
    QTableWidget other(1, 3);
    other.setItem(0, 2, new TranslationItem);
    auto *textual = new TranslationItem;
    textual->setData(Qt::UserRole, QStringLiteral("1"));
    other.setItem(0, 1, textual);
    // After the sort by the first column the top row is "Alpha" with 9 percent. An item without a
    // number must not count as smaller than that one.
    QVERIFY(!(*other.item(0, 2) < *table.item(0, 2)));
}

// The second argument decides whether the language code follows the name in brackets. The name is
// given in the language itself.
void TestWebMessages::labelLanguage()
{
    QCOMPARE(LocalizationHelpers::labelLanguage(QStringLiteral("fr"), true), QStringLiteral("Français (fr)"));
    QCOMPARE(LocalizationHelpers::labelLanguage(QStringLiteral("fr"), false), QStringLiteral("Français"));
    QCOMPARE(LocalizationHelpers::labelLanguage(QStringLiteral("en"), false), QStringLiteral("American English"));
}

// Test mode has to be switched on before any path is asked for, so that the standard paths lead to
// test locations and not to the user's own. This matters because cleanup() deletes whole folders.
// The application name is likewise set before the application object exists.
int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    // A full QApplication is needed, as one test builds table widgets.
    QApplication app(argc, argv);
    TestWebMessages test;
    // Tells Qt Test where this source file is, which QTEST_MAIN would otherwise do. The
    // hand-written main() exists for the setup that must run first.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webmessages.moc"
