/*
 * Exercises properties that hold four global values plus four values for each of the screens 0 to
 * 3, and the editor widgets that change them. The property tests fill a property, pass it through
 * its XML or one of its operations and read it back with value(), which yields the global values
 * while the property is global. The editor tests give a widget some properties and a screen
 * number, act on its field, combo box or check box, and then look at the properties. Every test
 * builds its own properties, so none depends on an earlier one.
 */
#include "src/common/BasicControls/ComboBox.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/BasicProperties/StringPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/widgetsCommon/CheckBoxAccordingPage.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Elements/BasicProperties/widgetsCommon/StringPropAccordingToScreenWidget.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"

#include <QDomDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

using Ints = QVector<int>;
using Texts = QVector<QString>;

const char *const ScreenKeys[] = {"xs", "sm", "md", "lg"};

// Reads through value(), so the result is what a caller sees, not the raw storage: a global
// property yields the global values for each screen, and screen -1 asks for them directly.
Ints intsOf(const IntPropertyAccordingScreen &property, int screen)
{
    return {property.value(screen, 0), property.value(screen, 1), property.value(screen, 2),
            property.value(screen, 3)};
}

Texts textsOf(const StringPropertyAccordingScreen &property, int screen)
{
    return {property.value(screen, 0), property.value(screen, 1), property.value(screen, 2),
            property.value(screen, 3)};
}

// The "val" texts of the property's XML, by key.
QMap<QString, QString> writtenTexts(const MObject &property)
{
    QDomDocument document;
    document.setContent(property.toString());
    QMap<QString, QString> texts;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        texts.insert(e.tagName(), e.attribute(QStringLiteral("val")));
    return texts;
}

QString propertyXml(bool global, const QMap<QString, QString> &texts)
{
    QString xml = QStringLiteral("<dump><is_global val=\"%1\"/>").arg(global ? "true" : "false");
    // Escaping keeps the markup well formed: the ampersand of a&b goes in as an entity and the
    // parser turns it back. Passing both texts in one arg() call keeps a percent sign with a digit
    // in a value from being taken as a placeholder.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        xml += QStringLiteral("<%1 val=\"%2\"/>").arg(it.key(), it.value().toHtmlEscaped());
    return xml + QStringLiteral("</dump>");
}

// Writes through the references value() returns, so screen -1, or any screen while the property is
// global, changes the global values. The list needs at least four entries, since at() requires a
// valid index.
void setScreenInts(IntPropertyAccordingScreen &property, int screen, const Ints &values)
{
    for (int i = 0; i < 4; ++i)
        property.value(screen, i) = values.at(i);
}

// The project's screen properties.
ScreenProperties *screenPropertiesOf(Project *project)
{
    return ScreenProperties::ofProject(project);
}

// A per-screen property whose every screen holds distinct values.
void fillPerScreen(IntPropertyAccordingScreen &property)
{
    // Clears the flag and puts 0 everywhere, the global values included, which later checks count
    // on. Entry i of a screen then becomes 10 * screen + i + 1: screen 2 holds 21, 22, 23, 24, and
    // a value taken from the wrong place gives itself away.
    property.reset(0, false);
    for (int screen = 0; screen < 4; ++screen)
        setScreenInts(property, screen, {10 * screen + 1, 10 * screen + 2, 10 * screen + 3, 10 * screen + 4});
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills a
// table, and its partner then runs once per row, so the two names have to stay in step.
class TestPerScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newPropertyIsGlobalZeros();
    void intVectorRead_data();
    void intVectorRead();
    void intRoundTrip();
    void writtenShapes();
    void missingKeyReadsAsZeros();
    void valueAccess();
    void textVectorRoundTrip_data();
    void textVectorRoundTrip();
    void olderTextFilesReadAsBefore_data();
    void olderTextFilesReadAsBefore();
    void copyAndClone();
    void globalAndScreens();
    void addTopAndBottom();
    void cssDeclarations();
    void nullOnPublishedScreens_data();
    void nullOnPublishedScreens();

    void intEditorShowsTheEditedScreen();
    void tickingTheBoxCopiesTheShownScreen();
    void mixedSelectionThenEdit();
    void comboEditorWritesTheEditedScreen();
};

void TestPerScreen::initTestCase()
{
    // Projects and log lines reach for the application folders.
    QStandardPaths::setTestModeEnabled(true);
}

// Ints(4, 0) in round brackets means four zeros, while Ints({4, 0}) would be the two entries 4 and
// 0. The loop starts at -1 to include the global values.
void TestPerScreen::newPropertyIsGlobalZeros()
{
    const IntPropertyAccordingScreen number;
    QVERIFY(number.isGlobal());
    for (int screen = -1; screen < 4; ++screen)
        QCOMPARE(intsOf(number, screen), Ints(4, 0));

    const StringPropertyAccordingScreen text;
    QVERIFY(text.isGlobal());
    QVERIFY(text.value(-1, 0).isNull());
}

// The text is cut at single blanks. One part fills all four entries, four parts are taken one by
// one, and the other counts in the table give four zeros. A part that is no number becomes 0
// without spoiling its neighbours.
void TestPerScreen::intVectorRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ints>("values");

    QTest::newRow("four entries") << "10 0 10 0" << Ints({10, 0, 10, 0});
    QTest::newRow("one entry") << "5" << Ints(4, 5);
    QTest::newRow("three entries") << "1 2 3" << Ints(4, 0);
    // The two blanks enclose an empty part, so the cut gives five parts and the whole text is
    // dropped.
    QTest::newRow("five parts (double blank)") << "1  2 3 4" << Ints(4, 0);
    // Here the empty part after the last blank brings the count up to four, so the text is
    // accepted and the last entry reads as 0.
    QTest::newRow("trailing blank keeps its empty part") << "1 2 3 " << Ints({1, 2, 3, 0});
    QTest::newRow("not a number") << "abc" << Ints(4, 0);
    QTest::newRow("one entry not a number") << "7 x 7 7" << Ints({7, 0, 7, 7});
    QTest::newRow("empty") << "" << Ints(4, 0);
    QTest::newRow("negative") << "-3" << Ints(4, -3);
}

void TestPerScreen::intVectorRead()
{
    QFETCH(QString, text);
    QFETCH(Ints, values);

    // Starts from other values, so that a vector fromString() left alone would be noticed. Using
    // the text for both global_val and xs shows that the two kinds of vector follow the same
    // rules.
    IntPropertyAccordingScreen property;
    fillPerScreen(property);
    QVERIFY(property.fromString(propertyXml(false, {{"global_val", text}, {"xs", text}, {"sm", "1"},
                                                    {"md", "1"}, {"lg", "1"}})));
    QCOMPARE(intsOf(property, 0), values);
    property.setGlobal(true);
    QCOMPARE(intsOf(property, -1), values);
}

void TestPerScreen::intRoundTrip()
{
    IntPropertyAccordingScreen written;
    fillPerScreen(written);
    setScreenInts(written, 2, {10, 0, 10, 0});
    // The flag goes on and off around the global write, which leaves 7s in the global vector of a
    // per-screen property. Both facts must survive writing: four equal values shrink to the single
    // text 7, and is_global stays false.
    written.setGlobal(true);
    setScreenInts(written, -1, {7, 7, 7, 7});
    written.setGlobal(false);

    const QMap<QString, QString> texts = writtenTexts(written);
    QCOMPARE(texts.value("md"), QStringLiteral("10 0 10 0"));
    QCOMPARE(texts.value("global_val"), QStringLiteral("7"));
    QCOMPARE(texts.value("is_global"), QStringLiteral("false"));

    IntPropertyAccordingScreen read;
    QVERIFY(read.fromString(written.toString()));
    QVERIFY(!read.isGlobal());
    QVERIFY(read.equals(&written));
    QCOMPARE(intsOf(read, 2), Ints({10, 0, 10, 0}));
    QCOMPARE(intsOf(read, 3), Ints({31, 32, 33, 34}));
}

void TestPerScreen::writtenShapes()
{
    IntPropertyAccordingScreen property;
    property.reset(5, true);
    QMap<QString, QString> texts = writtenTexts(property);
    QCOMPARE(texts.value("global_val"), QStringLiteral("5"));
    for (const char *key : ScreenKeys)
        QCOMPARE(texts.value(key), QStringLiteral("5"));

    // Shapes that only arise from outside the property's operations.
    property.setAll({}, true);
    // An empty vector is written as 0 and a single entry as itself. Two or three entries give an
    // empty text, which the reader turns into four zeros, as the check on the reset 4s below
    // shows.
    QCOMPARE(writtenTexts(property).value("global_val"), QStringLiteral("0"));
    property.setAll({9}, true);
    QCOMPARE(writtenTexts(property).value("global_val"), QStringLiteral("9"));
    property.setAll({1, 2}, true);
    QCOMPARE(writtenTexts(property).value("global_val"), QString());
    property.setAll({1, 2, 3}, true);
    QCOMPARE(writtenTexts(property).value("global_val"), QString());

    IntPropertyAccordingScreen read;
    read.reset(4, true);
    QVERIFY(read.fromString(property.toString()));
    QCOMPARE(intsOf(read, -1), Ints(4, 0));

    StringPropertyAccordingScreen text;
    text.setGlobal(true);
    QCOMPARE(writtenTexts(text).value("global_val"), QString());
}

void TestPerScreen::missingKeyReadsAsZeros()
{
    IntPropertyAccordingScreen property;
    fillPerScreen(property);
    // The md key is left out on purpose. Screen 2 held 21 to 24 before, so the zeros prove that a
    // missing key clears its vector instead of letting old values through.
    QVERIFY(property.fromString(propertyXml(false, {{"global_val", "1"}, {"xs", "2"}, {"sm", "3"}, {"lg", "4"}})));
    QCOMPARE(intsOf(property, 2), Ints(4, 0));
    QCOMPARE(intsOf(property, 3), Ints(4, 4));

    StringPropertyAccordingScreen text;
    text.reset(QStringLiteral("left"), false);
    QVERIFY(text.fromString(propertyXml(false, {{"global_val", "a"}})));
    QCOMPARE(textsOf(text, 2), Texts(4, QString()));
}

void TestPerScreen::valueAccess()
{
    IntPropertyAccordingScreen property;
    fillPerScreen(property);
    // An index outside 0..3 falls back to entry 0 for reading and writing alike: value(2, 7) reads
    // 21, the write replaces that 21 by 99, and index -1 finds it there.
    QCOMPARE(property.value(2, 7), 21);
    property.value(2, 7) = 99;
    QCOMPARE(intsOf(property, 2), Ints({99, 22, 23, 24}));
    QCOMPARE(property.value(2, -1), 99);

    // Screens outside 0..3 stand for the global values.
    property.value(4, 1) = 5;
    QCOMPARE(property.value(-1, 1), 5);
    QCOMPARE(property.value(17, 1), 5);

    // A global property reads and writes the global values on every screen.
    property.setGlobal(true);
    property.value(1, 0) = 8;
    // The 8 came in through screen 1 and the 5 through screen 4 above; the zeros date from
    // fillPerScreen(). Screen 1 keeps its own 11 to 14 meanwhile, and they reappear once the flag
    // is cleared.
    QCOMPARE(intsOf(property, 3), Ints({8, 5, 0, 0}));
    property.setGlobal(false);
    QCOMPARE(intsOf(property, 1), Ints({11, 12, 13, 14}));

    // A short vector grows so that the reference stays valid.
    property.setAll({1}, false);
    property.value(0, 3) = 6;
    QCOMPARE(intsOf(property, 0), Ints({1, 0, 0, 6}));
}

void TestPerScreen::textVectorRoundTrip_data()
{
    // Blanks separate the entries of a stored vector, so the rows hold values that could be
    // mistaken for separators or escapes: blanks inside and around a text, bare ampersands and
    // texts that look like entities. Empty entries must keep their position.
    QTest::addColumn<Texts>("values");

    QTest::newRow("four equal with a blank") << Texts(4, QStringLiteral("Open Sans"));
    QTest::newRow("differing with blanks") << Texts({"Open Sans", "Times New Roman", "Arial", "Lucida Grande"});
    QTest::newRow("ampersands and escapes") << Texts({"a&b", "&nbsp;", "x &amp; y", "&"});
    QTest::newRow("empty entries") << Texts({"", "left", "", "right"});
    QTest::newRow("leading and trailing blanks") << Texts({" a", "b ", "  ", "c"});
}

void TestPerScreen::textVectorRoundTrip()
{
    QFETCH(Texts, values);

    // Screen 1 keeps the four equal texts from reset() while screen 2 gets the row's values, so a
    // mix-up of the two keys would fail one of the last checks.
    StringPropertyAccordingScreen written;
    written.reset(QStringLiteral("global"), false);
    for (int i = 0; i < 4; ++i)
        written.value(2, i) = values.at(i);

    StringPropertyAccordingScreen read;
    QVERIFY(read.fromString(written.toString()));
    QCOMPARE(textsOf(read, 2), values);
    QCOMPARE(textsOf(read, 1), Texts(4, QStringLiteral("global")));
}

// Plain texts without any escaping. The counting matches that of the numbers: one part fills all
// entries, four are taken in turn, and the two parts of Open Sans leave every entry empty. A bare
// ampersand must not be read as an escape.
void TestPerScreen::olderTextFilesReadAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Texts>("values");

    QTest::newRow("one word") << "center" << Texts(4, QStringLiteral("center"));
    QTest::newRow("four words") << "left center right left" << Texts({"left", "center", "right", "left"});
    QTest::newRow("ampersand") << "a&b" << Texts(4, QStringLiteral("a&b"));
    QTest::newRow("two words") << "Open Sans" << Texts(4, QString());
}

void TestPerScreen::olderTextFilesReadAsBefore()
{
    QFETCH(QString, text);
    QFETCH(Texts, values);

    StringPropertyAccordingScreen property;
    QVERIFY(property.fromString(propertyXml(false, {{"sm", text}})));
    QCOMPARE(textsOf(property, 1), values);
}

void TestPerScreen::copyAndClone()
{
    IntPropertyAccordingScreen source;
    fillPerScreen(source);

    // The caller owns what clone() returns, so a unique_ptr takes it at once. It comes back as the
    // base class, hence the cast to check the concrete type.
    std::unique_ptr<MObject> clone(source.clone());
    QVERIFY(qobject_cast<IntPropertyAccordingScreen *>(clone.get()));
    QVERIFY(clone->equals(&source));

    IntPropertyAccordingScreen copy;
    QVERIFY(copy.copyDirect(&source));
    QVERIFY(!copy.isGlobal());
    QCOMPARE(intsOf(copy, 3), intsOf(source, 3));

    StringPropertyAccordingScreen text;
    QVERIFY(!copy.copyDirect(&text));
    text.reset(QStringLiteral("a b"), false);
    std::unique_ptr<MObject> textClone(text.clone());
    QVERIFY(qobject_cast<StringPropertyAccordingScreen *>(textClone.get()));
    QVERIFY(textClone->equals(&text));
}

void TestPerScreen::globalAndScreens()
{
    IntPropertyAccordingScreen property;
    fillPerScreen(property);
    const Ints globalBefore = [&] {
        property.setGlobal(true);
        const Ints values = intsOf(property, -1);
        property.setGlobal(false);
        return values;
    }();

    property.useScreenAsGlobal(-1);
    property.setGlobal(true);
    QCOMPARE(intsOf(property, -1), globalBefore);

    property.setGlobal(false);
    // Screen 1 holds 11 to 14, which become the global values here. spreadGlobal() then overwrites
    // the numbers of all four screens with them, as the loop sees once the flag is cleared.
    property.useScreenAsGlobal(1);
    property.setGlobal(true);
    QCOMPARE(intsOf(property, -1), Ints({11, 12, 13, 14}));

    property.spreadGlobal();
    property.setGlobal(false);
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(intsOf(property, screen), Ints({11, 12, 13, 14}));

    StringPropertyAccordingScreen text;
    text.reset(QString(), false);
    text.value(3, 0) = QStringLiteral("right");
    text.useScreenAsGlobal(3);
    text.spreadGlobal();
    QCOMPARE(text.value(0, 0), QStringLiteral("right"));
}

void TestPerScreen::addTopAndBottom()
{
    IntPropertyAccordingScreen height;
    height.reset(10, true);
    IntPropertyAccordingScreen border;
    // Entries 0 and 2 of the border are added to entry 0 of the height: 10 + 2 + 3 = 15. The 7s in
    // entries 1 and 3 must not count, and entry 1 of the height stays 10.
    border.setAll({2, 7, 3, 7}, true);
    height.addTopAndBottom(&border);
    QVERIFY(height.isGlobal());
    QCOMPARE(height.value(-1, 0), 15);
    QCOMPARE(height.value(-1, 1), 10);

    // A global height cannot hold four different sums, so a per-screen border turns it into a
    // per-screen property. On screen 2 the result is 10 + 21 + 23 = 54.
    IntPropertyAccordingScreen perScreenHeight;
    perScreenHeight.reset(10, true);
    IntPropertyAccordingScreen perScreenBorder;
    fillPerScreen(perScreenBorder);
    perScreenHeight.addTopAndBottom(&perScreenBorder);
    QVERIFY(!perScreenHeight.isGlobal());
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(perScreenHeight.value(screen, 0), 10 + (10 * screen + 1) + (10 * screen + 3));

    // A per-screen height takes the global border on every screen.
    IntPropertyAccordingScreen heights;
    fillPerScreen(heights);
    heights.addTopAndBottom(&border);
    QCOMPARE(heights.value(2, 0), 21 + 5);
}

void TestPerScreen::cssDeclarations()
{
    IntPropertyAccordingScreen height;
    // Each declaration takes entry 0 alone. A global property gives one declaration and a
    // per-screen property four, in the order of screens 0 to 3, so the position in the list tells
    // the screen.
    height.reset(40, true);
    QCOMPARE(height.cssDeclarations(QStringLiteral("height")), QStringList({"height:40px;"}));

    fillPerScreen(height);
    QCOMPARE(height.cssDeclarations(QStringLiteral("height")),
             QStringList({"height:1px;", "height:11px;", "height:21px;", "height:31px;"}));

    StringPropertyAccordingScreen text;
    text.reset(QStringLiteral("12"), true);
    QCOMPARE(text.cssDeclarations(QStringLiteral("top")), QStringList({"top:12px;"}));
    text.setGlobal(false);
    QCOMPARE(text.cssDeclarations(QStringLiteral("top")).size(), 4);
}

// The last column is the expected answer when the one non-zero value sits on the given screen.
// With two screens xs and lg are published, so a value on sm goes unnoticed, while it counts with
// four. With three screens md is left out.
void TestPerScreen::nullOnPublishedScreens_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("null");

    QTest::newRow("sm only, two screens") << "sc_2" << 1 << true;
    QTest::newRow("sm only, four screens") << "sc_4" << 1 << false;
    QTest::newRow("md only, three screens") << "sc_3" << 2 << true;
    QTest::newRow("lg only, two screens") << "sc_2" << 3 << false;
    QTest::newRow("xs only, two screens") << "sc_2" << 0 << false;
}

void TestPerScreen::nullOnPublishedScreens()
{
    QFETCH(QString, preset);
    QFETCH(int, screen);
    QFETCH(bool, null);

    Project project;
    screenPropertiesOf(&project)->setConfiguration(preset);

    IntPropertyAccordingScreen property;
    property.reset(0, false);
    QVERIFY(property.isNullOnPublishedScreens(&project));
    property.value(screen, 3) = 1;
    QCOMPARE(property.isNullOnPublishedScreens(&project), null);

    // A global property is tested on its global values.
    property.setGlobal(true);
    // The 1 is still stored for its screen, yet the global zeros decide now. The 4 in entry 2 then
    // shows that entries after the first count too.
    QVERIFY(property.isNullOnPublishedScreens(&project));
    property.value(-1, 2) = 4;
    QVERIFY(!property.isNullOnPublishedScreens(&project));
}

void TestPerScreen::intEditorShowsTheEditedScreen()
{
    IntPropertyAccordingScreen property;
    fillPerScreen(property);

    IntPropAccordingScreenLineEditWidget editor;
    // The spy is set up before the first setProperty(), so its count of 0 proves that loading a
    // property is not reported as an edit.
    QSignalSpy modified(&editor, &CommonMultiValueWidget::modified);
    editor.setProperty(&property, 2);
    QCOMPARE(editor.screen(), 2);
    QVERIFY(!editor.isMixedValues());
    QCOMPARE(editor.numberEdit()->value(), 21);
    QVERIFY(!editor.checkBox()->isChecked());
    QCOMPARE(modified.count(), 0);

    property.setGlobal(true);
    property.value(-1, 0) = 7;
    editor.setProperty(&property, 0);
    QCOMPARE(editor.numberEdit()->value(), 7);
    QVERIFY(editor.checkBox()->isChecked());
    QCOMPARE(modified.count(), 0);

    // A value outside the field's range is not shown.
    property.value(-1, 0) = 5000;
    editor.setProperty(&property, 0);
    QCOMPARE(editor.numberEdit()->value(), 7);
}

void TestPerScreen::tickingTheBoxCopiesTheShownScreen()
{
    IntPropertyAccordingScreen property;
    fillPerScreen(property);

    IntPropAccordingScreenLineEditWidget editor;
    editor.show();
    editor.setProperty(&property, 0);
    QSignalSpy modified(&editor, &CommonMultiValueWidget::modified);

    // Ticking takes over all four values of the shown screen 0, not just entry 0 that the field
    // displays, and reports a single modification.
    editor.checkBox()->click();
    QCOMPARE(modified.count(), 1);
    QVERIFY(property.isGlobal());
    QCOMPARE(intsOf(property, -1), Ints({1, 2, 3, 4}));

    // The 50 goes straight into the global values. Unticking copies these to every screen, so it
    // turns up next to the 2, 3, 4 taken over before, and the screens' former numbers are gone.
    property.value(-1, 0) = 50;
    editor.checkBox()->click();
    QCOMPARE(modified.count(), 2);
    QVERIFY(!property.isGlobal());
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(intsOf(property, screen), Ints({50, 2, 3, 4}));
}

void TestPerScreen::mixedSelectionThenEdit()
{
    IntPropertyAccordingScreen first;
    first.reset(10, false);
    IntPropertyAccordingScreen second;
    second.reset(20, false);

    IntPropAccordingScreenLineEditWidget editor;
    editor.show();
    // The two differ on screen 1, so there is no common value to show. Setting the list must not
    // even them out.
    editor.setPropertyList({&first, &second}, 1);
    QVERIFY(editor.isMixedValues());
    QCOMPARE(first.value(1, 0), 10);
    QCOMPARE(second.value(1, 0), 20);

    QSignalSpy modified(&editor, &CommonMultiValueWidget::modified);
    // The keys have to reach the line edit inside the number field. Clearing it first keeps 42
    // from being added to older text.
    auto *field = editor.numberEdit()->findChild<QLineEdit *>();
    QVERIFY(field);
    field->clear();
    QTest::keyClicks(field, QStringLiteral("42"));
    // The field applies typing after a short delay.
    QTRY_VERIFY(modified.count() >= 1);
    QCOMPARE(first.value(1, 0), 42);
    QCOMPARE(second.value(1, 0), 42);
    QCOMPARE(first.value(2, 0), 10);
    QCOMPARE(second.value(2, 0), 20);

    // Equal properties are shown, and the first is copied into the others.
    second.reset(42, false);
    first.reset(42, false);
    editor.setPropertyList({&first, &second}, 1);
    QVERIFY(!editor.isMixedValues());
    QCOMPARE(editor.numberEdit()->value(), 42);
}

void TestPerScreen::comboEditorWritesTheEditedScreen()
{
    StringPropertyAccordingScreen align;
    align.reset(QStringLiteral("left"), false);
    align.value(1, 0) = QStringLiteral("center");

    StringPropAccordingToScreenWidget editor;
    ComboBox *combo = editor.comboBox();
    QVERIFY(combo);
    combo->addItem(QStringLiteral("Left"), QStringLiteral("left"));
    combo->addItem(QStringLiteral("Center"), QStringLiteral("center"));
    combo->addItem(QStringLiteral("Right"), QStringLiteral("right"));

    editor.setProperty(&align, 1);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(!editor.checkBox()->isChecked());

    QSignalSpy modified(&editor, &CommonMultiValueWidget::modified);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it by hand. The mixed mark is set beforehand to see that such a choice
    // clears it.
    combo->setMixedValues(true);
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    QCOMPARE(modified.count(), 1);
    QVERIFY(!combo->isMixedValues());
    QCOMPARE(align.value(1, 0), QStringLiteral("right"));
    QCOMPARE(align.value(0, 0), QStringLiteral("left"));
    QCOMPARE(align.value(3, 0), QStringLiteral("left"));

    // Ticking the box makes the shown screen's value the value of all screens.
    editor.checkBox()->click();
    QVERIFY(align.isGlobal());
    QCOMPARE(align.value(0, 0), QStringLiteral("right"));

    // Integer items edit integer properties.
    IntPropertyAccordingScreen columns;
    columns.reset(3, false);
    StringPropAccordingToScreenWidget counts;
    counts.comboBox()->addItem(QStringLiteral("3"), 3);
    counts.comboBox()->addItem(QStringLiteral("4"), 4);
    counts.setProperty(&columns, 2);
    QCOMPARE(counts.comboBox()->currentIndex(), 0);
    // The box still stands at index 0, so the 4 that reaches screen 2 is the data of the item
    // whose index the signal carries.
    emit counts.comboBox()->activated(1);
    QCOMPARE(columns.value(2, 0), 4);
    QCOMPARE(columns.value(1, 0), 3);
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestPerScreen)
#include "tst_perscreen.moc"
