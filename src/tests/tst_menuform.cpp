/*
 * Tests the data behind the menu and contact form components without showing them. Most tests
 * build or load a page, save it as XML, sometimes change that XML the way an older or damaged file
 * would look, read it back and compare the fields. The helpers in the unnamed namespace make such
 * pages, find a component in them and read single stored values. Tests of default content also
 * depend on two shared objects, the current page's language and the open project, which have to be
 * set before the content is made.
 */
#include "MObject/MObjectContext.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/FormLabelObjectItem.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormTextAreaObjectItem.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/LocalizedDataContactForm.h"
#include "src/Components/Form/LocalizedFormComboBoxItemData.h"
#include "src/Components/Form/LocalizedFormCommonItemData.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Menu/LocalizedMenuItemData.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Components/Menu/MenuObjectItem.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDomDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Writes a names/values table as older versions stored it.
class LegacyTable : public MObject
{
    Q_OBJECT
public:
    // Names and values belong together by index. The lists may differ in length, which one test
    // uses on purpose.
    QStringList names;
    QStringList values;

    // Puts the two lists into the element under the keys that the components look for in an
    // "inputs" table. The inherited fields are handled first.
    void sync(MObjectContext *context) override
    {
        MObject::sync(context);
        context->sync(QStringLiteral("names"), names);
        context->sync(QStringLiteral("values"), values);
    }
};

// The page with one container, one row, a menu and a contact form.
std::unique_ptr<DataPageLayout> pageWithMenuAndForm()
{
    // Neither component gets default content, so both start out with the plain field values of a
    // new object. Parent links are not set here; a test that needs them reads the page back from
    // its text.
    auto layout = std::make_unique<DataPageLayout>();
    auto *container = new DataContainer;
    layout->containerList().append(container);
    DataRow *row = container->addRow();
    row->elementList().append(new DataCompMenu);
    row->elementList().append(new DataCompContactForm);
    return layout;
}

// Adds an "inputs" table to the component element of the class.
void addLegacyInputs(QDomDocument &doc, const QString &className, const QStringList &names,
                     const QStringList &values)
{
    // The table is written by its own class and parsed into a second document, then copied into
    // the first element of the class in question. The check macros in here leave this function
    // alone: after a failure, the calling test still goes on.
    LegacyTable table;
    table.names = names;
    table.values = values;
    QDomDocument tableDoc;
    QVERIFY(tableDoc.setContent(table.toString(QStringLiteral("inputs"))));
    // Finds OBJECT elements at any depth, so a component is reached however many containers and
    // rows lie around it.
    const QDomNodeList objects = doc.elementsByTagName(QStringLiteral("OBJECT"));
    for (int i = 0; i < objects.size(); ++i) {
        QDomElement element = objects.at(i).toElement();
        if (element.attribute(QStringLiteral("class")) != className)
            continue;
        // A node belongs to its document, so it is imported before it is appended. The true makes
        // the copy include the names and values below the table's element.
        element.appendChild(doc.importNode(tableDoc.documentElement(), true));
        return;
    }
    QFAIL("component not in the page");
}

// Searches the first container alone and needs the layout to have one, since at(0) does not allow
// an empty list. Returns null if no component has the type. The result belongs to the layout and
// must not be used after it.
template<typename T>
T *firstComponent(DataPageLayout *layout)
{
    for (DataComponent *component : layout->containers().at(0)->components()) {
        if (auto *typed = qobject_cast<T *>(component))
            return typed;
    }
    return nullptr;
}

// The page with one menu of three levels in French, its counter at 41 and an empty "inputs"
// (left out when asked).
std::unique_ptr<DataPageLayout> menuFixturePage(bool withoutInputs = false)
{
    // The label and the other texts of the fixture are UTF-8. The tests rely on its values, such
    // as the counter and the alignment, so changing the file means changing them too.
    QString text = QString::fromUtf8(TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                           + QStringLiteral("menuform/page_menu_three_levels_counter_41.xml")));
    // The dot has to match line breaks because the element may span several lines. The pattern is
    // greedy and would run to the last closing tag, which is fine with a single "inputs" in the
    // file.
    if (withoutInputs)
        text.remove(QRegularExpression(QStringLiteral("\\s*<inputs>.*</inputs>"), QRegularExpression::DotMatchesEverythingOption));
    auto layout = std::make_unique<DataPageLayout>();
    if (!layout->fromString(text, QStringLiteral("PAGE")))
        return nullptr;
    return layout;
}

// Tells a missing record from an empty label: "(none)" means that the item is no menu item or has
// no data for the language, while an existing record without text gives an empty string.
QString labelOf(ItemData *item, const QString &lang)
{
    auto *menuItem = qobject_cast<MenuObjectItem *>(item);
    LocalizedMenuItemData *data = menuItem ? menuItem->labelData(lang) : nullptr;
    return data ? data->label() : QStringLiteral("(none)");
}

// The value attribute of the first element of that name in a saved text.
QString storedValue(const QString &xml, const QString &key)
{
    // The words in brackets cannot be mistaken for a stored value, so a comparison that fails
    // shows whether the text could not be parsed or the element was absent. Where a name occurs
    // more than once, the first in document order counts.
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QStringLiteral("(unreadable)");
    const QDomNodeList found = doc.elementsByTagName(key);
    return found.isEmpty() ? QStringLiteral("(missing)") : found.at(0).toElement().attribute(QStringLiteral("val"));
}

} // namespace

// The slots share no fields, and each builds the objects it needs. What does carry over from one
// slot to the next is the language set in CurrentPageManager and the Project instance, so a test
// that depends on either sets it first.
class TestMenuForm : public QObject
{
    Q_OBJECT
private slots:
    void legacyInputsTakenByName();
    void legacyInputsNotWrittenBack();
    void legacyTableWithMoreValuesIsIgnored();
    void alignmentFromOlderFlag_data();
    void alignmentFromOlderFlag();
    void registeredNamesCreateTheirClass_data();
    void registeredNamesCreateTheirClass();
    void componentsRoundTrip();
    void itemXmlLeavesChildrenOut();
    void fieldNames();
    void parentContainerItem();

    void threeLevelMenuRoundTrip();
    void counterRaisedAndWritten();
    void itemOfAnotherListRefused();
    void copyLangDataReachesEveryLevel();
    void alignmentWrittenWithOlderFlag_data();
    void alignmentWrittenWithOlderFlag();
    void emptyInputsChangeNothing();
    void newMenuDefaults();

    void newFormDefaultFields();
    void recaptchaSecretNeverInClear();
    void olderClearSecretStillReads();
    void lineEditKindFromPageFile_data();
    void lineEditKindFromPageFile();
};

// Adds a table to each component and checks three cases after reading: a listed name replaces the
// page's value, a known name that the table lacks keeps that value and is reported, and a name
// that no component knows is passed over.
void TestMenuForm::legacyInputsTakenByName()
{
    auto page = pageWithMenuAndForm();
    QDomDocument doc;
    QVERIFY(doc.setContent(page->toString(QStringLiteral("PAGE"))));
    // "abc" is a wrong value under a known name, and "unknown_one" is a name that the menu does
    // not have. active_color is left out on purpose, for the report checked below.
    addLegacyInputs(doc, QStringLiteral("DataCompMenu"),
                    {"bg_color", "radius", "font_family", "font_size", "hover_font_color", "unknown_one"},
                    {"#102030", "9", "Verdana", "abc", "#ff0000", "x"});
    addLegacyInputs(doc, QStringLiteral("DataCompContactForm"),
                    {"color_label", "bg_color", "text_button_color", "no_such_name"},
                    {"#00ff00", "#0000ff", "#123456", "y"});

    // Must exist before the page is read, because the reports are made during reading.
    LogCapture log;
    DataPageLayout read;
    QString err;
    QVERIFY2(read.fromString(doc.toString(), QStringLiteral("PAGE"), &err), qPrintable(err));

    auto *menu = firstComponent<DataCompMenu>(&read);
    QVERIFY(menu);
    QCOMPARE(menu->backgroundColor(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(menu->borderRadius(), 9);
    QCOMPARE(menu->fontFamily(), QStringLiteral("Verdana"));
    QCOMPARE(menu->fontSize(), 0); // not a number
    QCOMPARE(menu->fontHoverColor(), QColor(Qt::red));
    // Names the table lacks keep what the page said, and are reported.
    QCOMPARE(menu->activeColor(), QColor(0xe7, 0xe7, 0xe7));
    QCOMPARE(menu->borderWidth(), 1);
    QVERIFY(log.contains(QStringLiteral("Compatibility issues DataCompMenu : active_color"), LogProgrammingError));
    // An unknown name in the table causes no report. Reports concern the known names that the
    // table does not have.
    QVERIFY(!log.contains(QStringLiteral("unknown_one"), LogProgrammingError));

    auto *form = firstComponent<DataCompContactForm>(&read);
    QVERIFY(form);
    // The table's names differ from the accessors: color_label is read as labelColor(), and
    // text_button_color as textColor().
    QCOMPARE(form->labelColor(), QColor(Qt::green));
    QCOMPARE(form->backgroundColor(), QColor(Qt::blue));
    QCOMPARE(form->textColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(form->fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(form->buttonColorNormal(), QColor(0x33, 0x7a, 0xb7));
    QVERIFY(log.contains(QStringLiteral("Compatibility issues DataCompMenu : button_color_over"), LogProgrammingError));
    QVERIFY(!log.contains(QStringLiteral("no_such_name"), LogProgrammingError));
}

// The old table is taken in once and is gone at the next save. Its value lives on in the menu's
// own field.
void TestMenuForm::legacyInputsNotWrittenBack()
{
    auto page = pageWithMenuAndForm();
    QDomDocument doc;
    QVERIFY(doc.setContent(page->toString(QStringLiteral("PAGE"))));
    addLegacyInputs(doc, QStringLiteral("DataCompMenu"), {"bg_color"}, {"#102030"});
    DataPageLayout read;
    QVERIFY(read.fromString(doc.toString(), QStringLiteral("PAGE")));
    const QString written = read.toString(QStringLiteral("PAGE"));
    QVERIFY(!written.contains(QStringLiteral("<inputs")));
    // The table held "#102030"; the field is saved with its alpha in front, which gives
    // "#ff102030" for an opaque colour.
    QVERIFY(written.contains(QStringLiteral("#ff102030")));
}

// Two names with three values cannot be paired reliably, so the whole table is dropped, including
// the two pairs that would fit. The menu keeps the page's own colour and radius.
void TestMenuForm::legacyTableWithMoreValuesIsIgnored()
{
    auto page = pageWithMenuAndForm();
    QDomDocument doc;
    QVERIFY(doc.setContent(page->toString(QStringLiteral("PAGE"))));
    addLegacyInputs(doc, QStringLiteral("DataCompMenu"), {"bg_color", "radius"}, {"#102030", "9", "3"});
    LogCapture log;
    DataPageLayout read;
    QVERIFY(read.fromString(doc.toString(), QStringLiteral("PAGE")));
    auto *menu = firstComponent<DataCompMenu>(&read);
    QVERIFY(menu);
    QCOMPARE(menu->backgroundColor(), QColor(0xf8, 0xf8, 0xf8));
    QCOMPARE(menu->borderRadius(), 4);
    // A dropped table does not lead to reports about missing names either.
    QVERIFY(!log.contains(QStringLiteral("Compatibility issues"), LogProgrammingError));
}

void TestMenuForm::alignmentFromOlderFlag_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("centered true") << QStringLiteral("true") << 1;
    QTest::newRow("centered false") << QStringLiteral("false") << 0;
}

// Makes a file as it was before the newer alignment field: a menu is dumped, centeredAdvanced is
// taken out and the older flag is set. The alignment then has to come from that flag, 1 for true
// and 0 for false.
void TestMenuForm::alignmentFromOlderFlag()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    DataCompMenu menu;
    QDomDocument doc;
    QVERIFY(doc.setContent(menu.toString(QStringLiteral("dump"))));
    QDomElement root = doc.documentElement();
    // With this element left in place, the stored alignment would be there to read and the older
    // flag would not be put to the test.
    root.removeChild(root.firstChildElement(QStringLiteral("centeredAdvanced")));
    root.firstChildElement(QStringLiteral("centered")).setAttribute(QStringLiteral("val"), stored);
    DataCompMenu read;
    QVERIFY(read.fromString(doc.toString(), QStringLiteral("dump")));
    QCOMPARE(read.centeredAdvanced(), expected);
}

// These names stand in saved files as the class of an object. If one of them can no longer be
// created, pages that contain it lose that part.
void TestMenuForm::registeredNamesCreateTheirClass_data()
{
    QTest::addColumn<QString>("name");
    const char *names[] = {"DataCompMenu", "DataCompContactForm", "MenuObjectItem",
                           "LocalizedMenuItemData", "LocalizedDataContactForm", "LocalizedDataButton",
                           "FormCheckBoxObjectItem", "FormComboBoxObjectItem", "FormFileUploadObjectItem",
                           "FormLabelObjectItem", "FormLineEditObjectItem", "FormTextAreaObjectItem",
                           "LocalizedFormCheckBoxItemData", "LocalizedFormComboBoxItemData",
                           "LocalizedFormFileUploadItemData", "LocalizedFormLabelItemData",
                           "LocalizedFormLineEditItemData", "LocalizedFormTextAreaItemData"};
    for (const char *name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMenuForm::registeredNamesCreateTheirClass()
{
    QFETCH(QString, name);
    std::unique_ptr<MObject> object(MObject::newInstance(name));
    QVERIFY(object);
    // Comparing the class name catches a name registered for another class, and also a class
    // without Q_OBJECT, which would report the name of its base.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), name);
}

// Writes a menu and a form to text, lets the factory make new objects from it and compares these
// with the originals. The last part covers copying a language record directly.
void TestMenuForm::componentsRoundTrip()
{
    // Reading gives an element without id a fresh one: start with one.
    DataCompMenu menu;
    menu.renewId();
    auto *entry = new MenuObjectItem;
    static_cast<LocalizedMenuItemData *>(entry->getLangData(QStringLiteral("fr"), true))->setLabel(QStringLiteral("Accueil"));
    auto *child = new MenuObjectItem;
    static_cast<LocalizedMenuItemData *>(child->getLangData(QStringLiteral("fr"), true))->setLabel(QStringLiteral("Sous"));
    entry->appendItem(child);
    menu.menuData()->appendItem(entry);
    menu.menuData()->setHasSearchEngine(true);

    // No type is passed: the class to create is taken from the text itself, so this also tests
    // that the name is written.
    std::unique_ptr<MObject> menuCopy(MObject::newInstanceFromXmlData(menu.toString(QStringLiteral("dump"))));
    QVERIFY(menuCopy);
    QVERIFY(menu.equals(menuCopy.get()));
    auto *readMenu = qobject_cast<DataCompMenu *>(menuCopy.get());
    // Checked apart from equals(), so that the nesting is proved by count: one entry at the top
    // and one below it.
    QCOMPARE(readMenu->menuData()->items().size(), 1);
    QCOMPARE(readMenu->menuData()->items().at(0)->items().size(), 1);

    DataCompContactForm form;
    form.renewId();
    auto *field = new FormLineEditObjectItem;
    field->setTypeField(QStringLiteral("mail"));
    field->getLangData(QStringLiteral("en"), true);
    form.form()->appendItem(field);
    // The cast is unchecked but leaves a null pointer null, so the check that follows still
    // catches a record that was not made.
    auto *lang = static_cast<LocalizedDataContactForm *>(form.getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(lang);
    // Markup in the message shows that it is escaped on writing and restored on reading.
    lang->setSuccessMessage(QStringLiteral("Thanks <b>a lot</b>"));

    std::unique_ptr<MObject> formCopy(MObject::newInstanceFromXmlData(form.toString(QStringLiteral("dump"))));
    QVERIFY(formCopy);
    QVERIFY(form.equals(formCopy.get()));
    auto *readForm = qobject_cast<DataCompContactForm *>(formCopy.get());
    auto *readLang = qobject_cast<LocalizedDataContactForm *>(readForm->getLangData(QStringLiteral("en")));
    QVERIFY(readLang);
    QCOMPARE(readLang->successMessage(), QStringLiteral("Thanks <b>a lot</b>"));

    LocalizedDataContactForm direct;
    QVERIFY(direct.copyDirect(lang));
    QVERIFY(direct.equals(lang));
    // Copying from null reports success and leaves the record as it was, which the next line
    // proves with the message copied before.
    QVERIFY(direct.copyDirect(nullptr));
    QCOMPARE(direct.successMessage(), lang->successMessage());
}

// itemXml() writes an entry on its own, without the entries below it, while toString() writes them
// too. Both are checked on the same entry, so a change that makes one behave like the other is
// noticed.
void TestMenuForm::itemXmlLeavesChildrenOut()
{
    MenuObjectItem entry;
    entry.appendItem(new MenuObjectItem);
    bool written = false;
    const QString xml = entry.itemXml(&written);
    QVERIFY(written);
    QVERIFY(!xml.contains(QStringLiteral("<items")));
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(xml));
    auto *item = qobject_cast<MenuObjectItem *>(loaded.get());
    QVERIFY(item);
    QVERIFY(item->items().isEmpty());
    QVERIFY(entry.toString(QStringLiteral("dump")).contains(QStringLiteral("<items")));
}

// A field's name in the form is built from its kind and its position: kind "mail" at 2 gives
// "mail_field_2", and with no kind the prefix falls away, so position 0 gives "field_0".
void TestMenuForm::fieldNames()
{
    FormLineEditObjectItem mail;
    mail.setTypeField(QStringLiteral("mail"));
    QCOMPARE(mail.fieldName(2), QStringLiteral("mail_field_2"));
    FormLineEditObjectItem plain;
    QCOMPARE(plain.fieldName(0), QStringLiteral("field_0"));
    auto *values = qobject_cast<LocalizedFormComboBoxItemData *>(MObject::newInstance(QStringLiteral("LocalizedFormComboBoxItemData")));
    QVERIFY(values);
    values->setValues(QStringLiteral("a,b"));
    std::unique_ptr<MObject> copy(MObject::newInstanceFromXmlData(values->toString(QStringLiteral("dump"))));
    QVERIFY(values->equals(copy.get()));
    delete values;
}

// Checks the lookup of the container's item twice: for a menu that hangs in the data tree, where
// it must give null, and for one that is placed under a row item, where it must give the
// container's item.
void TestMenuForm::parentContainerItem()
{
    // Read back so that the parent links are set as in a page from a file.
    auto page = std::make_unique<DataPageLayout>();
    QVERIFY(page->fromString(pageWithMenuAndForm()->toString(QStringLiteral("PAGE")), QStringLiteral("PAGE")));
    // In the data tree the bloc's parent is a data row: no item.
    DataCompMenu *inData = firstComponent<DataCompMenu>(page.get());
    QVERIFY(inData);
    // The data container is found although the item is not, so the null below does not come from
    // missing parent links.
    QVERIFY(inData->parentContainer());
    QCOMPARE(inData->parentContainerItem(), static_cast<const QObject *>(nullptr));

    // The items built from the page are held here. They are declared after the page and so are
    // destroyed before it.
    std::unique_ptr<ItemGeneric> built(page->buildItem());
    auto *pageItem = qobject_cast<ItemPageLayout *>(built.get());
    QVERIFY(pageItem);
    ItemContainer *containerItem = pageItem->containers().at(0);
    auto *rowItem = qobject_cast<ItemRow *>(containerItem->rows().at(0));
    QVERIFY(rowItem);
    QCOMPARE(rowItem->elements().size(), 2);
    // The items keep the order of the data: the menu was the first element appended to the row.
    QVERIFY(qobject_cast<ItemCompMenu *>(rowItem->elements().at(0)));

    // Declared after the items, so it is destroyed before the row item that it was given.
    DataCompMenu underRowItem(rowItem);
    QCOMPARE(underRowItem.parentContainerItem(), static_cast<const QObject *>(containerItem));
}

// Loads the fixture, saves it and reads it again. The expected words are compared at the third
// level, since an error in the recursion could lose entries there and still leave the top level
// intact.
void TestMenuForm::threeLevelMenuRoundTrip()
{
    auto page = menuFixturePage();
    QVERIFY(page);
    DataCompMenu *menu = firstComponent<DataCompMenu>(page.get());
    QVERIFY(menu);
    const QList<ItemData *> top = menu->menuData()->items();
    QCOMPARE(top.size(), 3);
    const QList<ItemData *> group = top.at(2)->items();
    QCOMPARE(group.size(), 2);
    // The language is asked for in capitals here and in small letters further down; both must find
    // the same record.
    QCOMPARE(labelOf(group.at(0)->items().at(1), QStringLiteral("FR")), QStringLiteral("Scie"));

    DataPageLayout read;
    QVERIFY(read.fromString(page->toString(QStringLiteral("PAGE")), QStringLiteral("PAGE")));
    DataCompMenu *readMenu = firstComponent<DataCompMenu>(&read);
    QVERIFY(menu->equals(readMenu));
    QVERIFY(page->equals(&read));
    // The order is checked by label as well, so the test says plainly which entries changed
    // places.
    QStringList order;
    for (ItemData *item : readMenu->menuData()->items().at(2)->items().at(0)->items())
        order << labelOf(item, QStringLiteral("fr"));
    QCOMPARE(order, QStringList({QStringLiteral("Marteau"), QStringLiteral("Scie")}));
    QVERIFY(readMenu->menuData()->hasSearchEngine());
}

// The fixture starts at 41, one change makes it 42, and that number must reach the saved file.
void TestMenuForm::counterRaisedAndWritten()
{
    auto page = menuFixturePage();
    QVERIFY(page);
    DataCompMenu *menu = firstComponent<DataCompMenu>(page.get());
    QCOMPARE(menu->menuData()->modifCounter(), qint64(41));
    menu->menuData()->markModified();
    QCOMPARE(menu->menuData()->modifCounter(), qint64(42));
    const QString saved = page->toString(QStringLiteral("PAGE"));
    QCOMPARE(storedValue(saved, QStringLiteral("object_modif")), QStringLiteral("42"));

    // The counter is 64 bits wide.
    MenuObject big;
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold. A
    // narrower counter could not give 4294967297 after the next step.
    QVERIFY(big.fromString(QStringLiteral("<dump><object_modif val=\"4294967296\"/></dump>"), QStringLiteral("dump")));
    big.markModified();
    QCOMPARE(big.modifCounter(), qint64(4294967297));
}

// An item belongs to one list at a time. Appending it anywhere else must fail and leave both lists
// untouched, or the same object would hang in two trees.
void TestMenuForm::itemOfAnotherListRefused()
{
    MenuObject first;
    MenuObject second;
    auto *entry = new MenuObjectItem;
    auto *child = new MenuObjectItem;
    entry->appendItem(child);
    QVERIFY(first.appendItem(entry));
    // Taken after the entry has its place and before the refused calls, so that any trace these
    // leave shows up as a difference.
    const QString firstBefore = first.toString(QStringLiteral("dump"));
    const QString secondBefore = second.toString(QStringLiteral("dump"));

    // Four ways to go wrong: an entry of another list, an entry nested in another list, an entry
    // already in this very list, and an entry put below itself.
    QVERIFY(!second.appendItem(entry));
    QVERIFY(!second.appendItem(child));
    QVERIFY(!first.appendItem(entry));
    QVERIFY(!child->appendItem(entry->items().at(0)));
    QCOMPARE(first.toString(QStringLiteral("dump")), firstBefore);
    QCOMPARE(second.toString(QStringLiteral("dump")), secondBefore);
    // The texts could match with other objects in place, so the pointers are compared as well.
    QCOMPARE(first.items(), QList<ItemData *>({entry}));
    QCOMPARE(entry->items(), QList<ItemData *>({child}));
    QVERIFY(second.items().isEmpty());
}

// Copies the French labels to German with one call on the root and looks at entries on all three
// levels, because a copy that stopped at the top would leave the lower ones without German data.
void TestMenuForm::copyLangDataReachesEveryLevel()
{
    auto page = menuFixturePage();
    QVERIFY(page);
    // The tree belongs to the page, which therefore has to stay alive until the end of the test.
    MenuObject *tree = firstComponent<DataCompMenu>(page.get())->menuData();
    tree->copyLangData(QStringLiteral("fr"), QStringLiteral("de"));
    ItemData *products = tree->items().at(2);
    ItemData *tools = products->items().at(0);
    QCOMPARE(labelOf(tree->items().at(0), QStringLiteral("de")), QStringLiteral("Marque"));
    QCOMPARE(labelOf(products, QStringLiteral("de")), QStringLiteral("Produits"));
    QCOMPARE(labelOf(tools, QStringLiteral("de")), QStringLiteral("Outils"));
    QCOMPARE(labelOf(tools->items().at(0), QStringLiteral("de")), QStringLiteral("Marteau"));
    QCOMPARE(labelOf(tools->items().at(1), QStringLiteral("de")), QStringLiteral("Scie"));
    // The source stays, and a language without records gives empty labels everywhere.
    QCOMPARE(labelOf(tools->items().at(1), QStringLiteral("fr")), QStringLiteral("Scie"));
    // Copying from a language without data overwrites the German labels that the first call made.
    // The expected value is an empty label, not "(none)": the German record remains.
    tree->copyLangData(QStringLiteral("es"), QStringLiteral("de"));
    QCOMPARE(labelOf(tools->items().at(1), QStringLiteral("de")), QString());
}

void TestMenuForm::alignmentWrittenWithOlderFlag_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("centered");

    // The older flag knows centred or not, so 1 is the one alignment written as true. Left and
    // right both become false and are told apart by the newer field alone.
    QTest::newRow("left") << 0 << QStringLiteral("false");
    QTest::newRow("centre") << 1 << QStringLiteral("true");
    QTest::newRow("right") << 2 << QStringLiteral("false");
}

void TestMenuForm::alignmentWrittenWithOlderFlag()
{
    QFETCH(int, alignment);
    QFETCH(QString, centered);
    auto page = menuFixturePage();
    QVERIFY(page);
    DataCompMenu *menu = firstComponent<DataCompMenu>(page.get());
    // The fixture is aligned to 2, so the rows for 0 and 1 prove that a changed value is written
    // and not the one that was read.
    QCOMPARE(menu->centeredAdvanced(), 2);
    menu->setCenteredAdvanced(alignment);
    const QString saved = page->toString(QStringLiteral("PAGE"));
    QCOMPARE(storedValue(saved, QStringLiteral("centeredAdvanced")), QString::number(alignment));
    QCOMPARE(storedValue(saved, QStringLiteral("centered")), centered);
    // The transparent colour keeps its alpha.
    QCOMPARE(storedValue(saved, QStringLiteral("button_background_color")), QStringLiteral("#00000000"));
}

// An "inputs" element without names counts as no table. If it were taken for one, the known names
// would be missing from it and would be reported, as happens with the filled tables above.
void TestMenuForm::emptyInputsChangeNothing()
{
    LogCapture log;
    auto withInputs = menuFixturePage();
    auto without = menuFixturePage(true);
    QVERIFY(withInputs && without);
    DataCompMenu *menu = firstComponent<DataCompMenu>(withInputs.get());
    QVERIFY(menu->equals(firstComponent<DataCompMenu>(without.get())));
    // The fixture's own colour and radius are checked too, since two menus that had both fallen
    // back to defaults would also be equal.
    QCOMPARE(menu->backgroundColor(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(menu->borderRadius(), 9);
    QVERIFY(!log.contains(QStringLiteral("Compatibility issues"), LogProgrammingError));
    QVERIFY(!withInputs->toString(QStringLiteral("PAGE")).contains(QStringLiteral("<inputs")));
}

// Pins down what a menu contains when it is first placed on a page: a brand and three entries,
// each with one language record, no link and no entries below it.
void TestMenuForm::newMenuDefaults()
{
    // Set before the content is made, as the default labels are stored under the current language.
    // The setting stays after the test.
    CurrentPageManager::instance()->setLang(QStringLiteral("fr"));
    DataCompMenu menu;
    menu.initDefaultContent();
    QStringList labels;
    for (ItemData *item : menu.menuData()->items()) {
        labels << labelOf(item, QStringLiteral("fr"));
        QVERIFY(item->items().isEmpty());
        QVERIFY(qobject_cast<MenuObjectItem *>(item)->link()->isEmpty());
        QCOMPARE(item->langDatas().size(), 1);
    }
    QCOMPARE(labels, QStringList({QStringLiteral("My brand"), QStringLiteral("My item"), QStringLiteral("My item"),
                                  QStringLiteral("My item")}));
    QVERIFY(menu.logo()->key().isEmpty());
    QVERIFY(!menu.hasLogo());
    QCOMPARE(menu.logo()->transformation().maxSize(), QSize(80, 80));
    QVERIFY(!menu.logo()->transformation().keepRatio());
    QVERIFY(!menu.menuData()->hasSearchEngine());
    // Filling in the defaults does not count as a change by the user, so the counter is still at
    // its start.
    QCOMPARE(menu.menuData()->modifCounter(), qint64(0));
    QVERIFY(!menu.brandInBold());
    QVERIFY(menu.alwaysOnTop() && menu.aotFluid());
}

// The site language "de" publishes French web messages: the default labels follow the
// web-message language of the editing language, and are stored under the editing language.
void TestMenuForm::newFormDefaultFields()
{
    // The language rules come from the open project, so a minimal one is written to disk and
    // opened through the shared instance. The language and the project must both be in place
    // before initDefaultContent() runs.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // Two languages are defined. "de" points to "fr" for its web messages, so labels in German or
    // in English would mean that this step was skipped.
    QVERIFY(TestSupport::writeFile(folder + Project::projectFileName(), QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"Project\">\n<i2n_properties>\n"
        "<multilang_enabled val=\"true\"/>\n<lang_definitions>\n"
        "<OBJECT class=\"ProjectLocalizationItem\"><i2n_code val=\"de\"/><lng_webmessages val=\"fr\"/></OBJECT>\n"
        "<OBJECT class=\"ProjectLocalizationItem\"><i2n_code val=\"en\"/><lng_webmessages val=\"en\"/></OBJECT>\n"
        "</lang_definitions>\n</i2n_properties>\n</ROOT_MOBJECT>\n")));
    QVERIFY(Project::instance()->openProject(folder, false));
    CurrentPageManager::instance()->setLang(QStringLiteral("de"));

    DataCompContactForm form;
    form.initDefaultContent();
    // Closed before the checks, because a failing check returns at once and would leave the shared
    // project open for the tests that follow. The form has its texts by now and no longer needs
    // it.
    Project::instance()->closeProject();

    const QList<ItemData *> items = form.form()->items();
    QCOMPARE(items.size(), 5);
    QVERIFY(qobject_cast<FormLabelObjectItem *>(items.at(0)));
    QVERIFY(qobject_cast<FormTextAreaObjectItem *>(items.at(4)));
    QStringList types;
    // Positions 1 to 3 are the single-line fields, between the heading at 0 and the message box at
    // 4.
    for (int i = 1; i <= 3; ++i) {
        auto *line = qobject_cast<FormLineEditObjectItem *>(items.at(i));
        QVERIFY(line);
        types << line->typeField();
        QVERIFY(!line->isMandatory());
        QCOMPARE(line->maxChar(), 512);
    }
    QCOMPARE(types, QStringList({QStringLiteral("firstname"), QStringLiteral("lastname"), QStringLiteral("mail")}));
    QStringList labels;
    for (ItemData *item : items) {
        QCOMPARE(item->langDatas().size(), 1);
        // French text under the key "de": the web-message language chooses the words, and the
        // editing language decides where they are stored.
        QCOMPARE(item->langDatas().first()->lang(), QStringLiteral("de"));
        labels << qobject_cast<LocalizedFormCommonItemData *>(item->langDatas().first())->label();
    }
    QCOMPARE(labels, QStringList({QStringLiteral("\u00c9crivez-nous"), QStringLiteral("Pr\u00e9nom"), QStringLiteral("Nom"),
                                  QStringLiteral("Adresse e-mail"), QStringLiteral("Votre message")}));
    // The mail field gives the reply-to address of the handler.
    QCOMPARE(qobject_cast<FormCommonObjectItem *>(items.at(3))->fieldName(3), QStringLiteral("mail_field_3"));
    QCOMPARE(form.form()->modifCounter(), qint64(0));
}

// Follows the key through saving, reading and copying. It must come back unchanged each time, and
// a piece of it must appear neither in the saved page nor in the captured log.
void TestMenuForm::recaptchaSecretNeverInClear()
{
    // Contains quotes, a dollar sign and markup characters, so that a slip in escaping or quoting
    // would damage it and show in the comparison after reading.
    const QString secret = QStringLiteral("6Lc-s3cr\"et$x<&>");
    LogCapture log;
    auto page = pageWithMenuAndForm();
    DataCompContactForm *form = firstComponent<DataCompContactForm>(page.get());
    QVERIFY(form);
    form->form()->setUseRecaptcha(true);
    form->form()->setRecaptchaPublicKey(QStringLiteral("public-key"));
    form->form()->setRecaptchaSecretKey(secret);
    const QString saved = page->toString(QStringLiteral("PAGE"));

    QVERIFY(saved.contains(QStringLiteral("public-key")));
    // A piece without special characters is looked for, as the full text would not be found if
    // escaping had changed part of it. The next check looks for the escaped form.
    QVERIFY2(!saved.contains(QStringLiteral("s3cr")), qPrintable(saved));
    QVERIFY(!saved.contains(secret.toHtmlEscaped()));
    auto read = std::make_unique<DataPageLayout>();
    QVERIFY(read->fromString(saved, QStringLiteral("PAGE")));
    auto *readForm = firstComponent<DataCompContactForm>(read.get());
    QVERIFY(readForm);
    QCOMPARE(readForm->form()->recaptchaSecretKey(), secret);
    // The saved form must still count as active after reading, which shows that the switch has
    // come through the file together with the keys.
    QVERIFY(readForm->form()->isRecaptchaActive());

    // The copy that a generation unit takes keeps it.
    DataCompContactForm copy;
    copy.copyFrom(readForm);
    QCOMPARE(copy.form()->recaptchaSecretKey(), secret);
    for (const QString &line : log.texts())
        QVERIFY2(!line.contains(QStringLiteral("s3cr")), qPrintable(line));
}

// A page may hold the key as plain text from an earlier format. It must still be read, and the
// next save must no longer contain it in that form.
void TestMenuForm::olderClearSecretStillReads()
{
    auto page = pageWithMenuAndForm();
    QDomDocument doc;
    QVERIFY(doc.setContent(page->toString(QStringLiteral("PAGE"))));
    QDomElement form = doc.documentElement().elementsByTagName(QStringLiteral("form")).at(0).toElement();
    QVERIFY(!form.isNull());
    // Takes out the element as it is written now, so that the plain one added below is the only
    // one of that name in the form.
    form.removeChild(form.firstChildElement(QStringLiteral("recaptcha_gcode_secret")));
    QDomElement clear = doc.createElement(QStringLiteral("recaptcha_gcode_secret"));
    // The blanks at both ends must be gone after reading.
    clear.setAttribute(QStringLiteral("val"), QStringLiteral(" older-clear-secret "));
    form.appendChild(clear);

    auto read = std::make_unique<DataPageLayout>();
    QVERIFY(read->fromString(doc.toString(), QStringLiteral("PAGE")));
    auto *readForm = firstComponent<DataCompContactForm>(read.get());
    QVERIFY(readForm);
    QCOMPARE(readForm->form()->recaptchaSecretKey(), QStringLiteral("older-clear-secret"));
    // Saved again, it is enciphered.
    const QString saved = read->toString(QStringLiteral("PAGE"));
    QVERIFY(!saved.contains(QStringLiteral("older-clear-secret")));
    // The enciphered text is read back as well: a save that merely lost the key would also pass
    // the check above.
    auto again = std::make_unique<DataPageLayout>();
    QVERIFY(again->fromString(saved, QStringLiteral("PAGE")));
    QCOMPARE(firstComponent<DataCompContactForm>(again.get())->form()->recaptchaSecretKey(),
             QStringLiteral("older-clear-secret"));
}

// The first rows come from the class's own list of kinds, so a kind added there is tested without
// a change here. The rows after them must be read as empty, because a value is accepted only when
// it matches the list exactly: "Mail" and "mail " are both refused.
void TestMenuForm::lineEditKindFromPageFile_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");

    for (const QString &known : FormLineEditObjectItem::typeFields())
        QTest::newRow(qPrintable(QStringLiteral("known '%1'").arg(known))) << known << known;
    QTest::newRow("attribute break") << QStringLiteral("x\" y=\"") << QString();
    QTest::newRow("PHP quote") << QStringLiteral("mail'));system('id") << QString();
    QTest::newRow("other case") << QStringLiteral("Mail") << QString();
    QTest::newRow("trailing blank") << QStringLiteral("mail ") << QString();
    QTest::newRow("path") << QStringLiteral("../x") << QString();
}

// The kind is part of field names in the page and in the PHP handler.
void TestMenuForm::lineEditKindFromPageFile()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    FormLineEditObjectItem field;
    QDomDocument doc;
    QVERIFY(doc.setContent(field.toString(QStringLiteral("dump"))));
    // The value is put into the XML directly and so does not pass through the setter, just as it
    // would arrive from a page file.
    doc.documentElement().firstChildElement(QStringLiteral("type_ln_field")).setAttribute(QStringLiteral("val"), stored);
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(doc.toString()));
    auto *line = qobject_cast<FormLineEditObjectItem *>(loaded.get());
    QVERIFY(line);
    QCOMPARE(line->typeField(), read);
    // A refused kind leaves no trace in the name: "mail" at position 2 gives "mail_field_2", and
    // "Mail" gives "field_2".
    QCOMPARE(line->fieldName(2), read.isEmpty() ? QStringLiteral("field_2") : read + QStringLiteral("_field_2"));

    // The setter must apply the same rule as reading, so that an unknown kind cannot get in by the
    // other way.
    FormLineEditObjectItem set;
    set.setTypeField(stored);
    QCOMPARE(set.typeField(), read);
}

// The moc output below covers LegacyTable as well as the test class, since both use Q_OBJECT in
// this source file.
QTEST_MAIN(TestMenuForm)
#include "tst_menuform.moc"
