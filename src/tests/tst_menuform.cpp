#include "MObject/MObjectContext.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/FormLineEditObjectItem.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/LocalizedDataContactForm.h"
#include "src/Components/Form/LocalizedFormComboBoxItemData.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Menu/LocalizedMenuItemData.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Components/Menu/MenuObjectItem.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "testsupport/LogCapture.h"

#include <QDomDocument>
#include <QtTest>

#include <memory>

namespace {

// Writes a names/values table as older versions stored it.
class LegacyTable : public MObject
{
    Q_OBJECT
public:
    QStringList names;
    QStringList values;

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
    LegacyTable table;
    table.names = names;
    table.values = values;
    QDomDocument tableDoc;
    QVERIFY(tableDoc.setContent(table.toString(QStringLiteral("inputs"))));
    const QDomNodeList objects = doc.elementsByTagName(QStringLiteral("OBJECT"));
    for (int i = 0; i < objects.size(); ++i) {
        QDomElement element = objects.at(i).toElement();
        if (element.attribute(QStringLiteral("class")) != className)
            continue;
        element.appendChild(doc.importNode(tableDoc.documentElement(), true));
        return;
    }
    QFAIL("component not in the page");
}

template<typename T>
T *firstComponent(DataPageLayout *layout)
{
    for (DataComponent *component : layout->containers().at(0)->components()) {
        if (auto *typed = qobject_cast<T *>(component))
            return typed;
    }
    return nullptr;
}

} // namespace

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
};

void TestMenuForm::legacyInputsTakenByName()
{
    auto page = pageWithMenuAndForm();
    QDomDocument doc;
    QVERIFY(doc.setContent(page->toString(QStringLiteral("PAGE"))));
    addLegacyInputs(doc, QStringLiteral("DataCompMenu"),
                    {"bg_color", "radius", "font_family", "font_size", "hover_font_color", "unknown_one"},
                    {"#102030", "9", "Verdana", "abc", "#ff0000", "x"});
    addLegacyInputs(doc, QStringLiteral("DataCompContactForm"),
                    {"color_label", "bg_color", "text_button_color", "no_such_name"},
                    {"#00ff00", "#0000ff", "#123456", "y"});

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
    QVERIFY(!log.contains(QStringLiteral("unknown_one"), LogProgrammingError));

    auto *form = firstComponent<DataCompContactForm>(&read);
    QVERIFY(form);
    QCOMPARE(form->labelColor(), QColor(Qt::green));
    QCOMPARE(form->backgroundColor(), QColor(Qt::blue));
    QCOMPARE(form->textColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(form->fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(form->buttonColorNormal(), QColor(0x33, 0x7a, 0xb7));
    QVERIFY(log.contains(QStringLiteral("Compatibility issues DataCompMenu : button_color_over"), LogProgrammingError));
    QVERIFY(!log.contains(QStringLiteral("no_such_name"), LogProgrammingError));
}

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
    QVERIFY(written.contains(QStringLiteral("#ff102030")));
}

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
    QVERIFY(!log.contains(QStringLiteral("Compatibility issues"), LogProgrammingError));
}

void TestMenuForm::alignmentFromOlderFlag_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("centered true") << QStringLiteral("true") << 1;
    QTest::newRow("centered false") << QStringLiteral("false") << 0;
}

void TestMenuForm::alignmentFromOlderFlag()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    DataCompMenu menu;
    QDomDocument doc;
    QVERIFY(doc.setContent(menu.toString(QStringLiteral("dump"))));
    QDomElement root = doc.documentElement();
    root.removeChild(root.firstChildElement(QStringLiteral("centeredAdvanced")));
    root.firstChildElement(QStringLiteral("centered")).setAttribute(QStringLiteral("val"), stored);
    DataCompMenu read;
    QVERIFY(read.fromString(doc.toString(), QStringLiteral("dump")));
    QCOMPARE(read.centeredAdvanced(), expected);
}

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
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), name);
}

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

    std::unique_ptr<MObject> menuCopy(MObject::newInstanceFromXmlData(menu.toString(QStringLiteral("dump"))));
    QVERIFY(menuCopy);
    QVERIFY(menu.equals(menuCopy.get()));
    auto *readMenu = qobject_cast<DataCompMenu *>(menuCopy.get());
    QCOMPARE(readMenu->menuData()->items().size(), 1);
    QCOMPARE(readMenu->menuData()->items().at(0)->items().size(), 1);

    DataCompContactForm form;
    form.renewId();
    auto *field = new FormLineEditObjectItem;
    field->setTypeField(QStringLiteral("mail"));
    field->getLangData(QStringLiteral("en"), true);
    form.form()->appendItem(field);
    auto *lang = static_cast<LocalizedDataContactForm *>(form.getOrCreateLangData(QStringLiteral("en"), true));
    QVERIFY(lang);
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
    QVERIFY(direct.copyDirect(nullptr));
    QCOMPARE(direct.successMessage(), lang->successMessage());
}

void TestMenuForm::itemXmlLeavesChildrenOut()
{
    MenuObjectItem entry;
    entry.appendItem(new MenuObjectItem);
    const QString xml = entry.itemXml();
    QVERIFY(!xml.contains(QStringLiteral("<items")));
    std::unique_ptr<MObject> loaded(MObject::newInstanceFromXmlData(xml));
    auto *item = qobject_cast<MenuObjectItem *>(loaded.get());
    QVERIFY(item);
    QVERIFY(item->items().isEmpty());
    QVERIFY(entry.toString(QStringLiteral("dump")).contains(QStringLiteral("<items")));
}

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

void TestMenuForm::parentContainerItem()
{
    // Read back so that the parent links are set as in a page from a file.
    auto page = std::make_unique<DataPageLayout>();
    QVERIFY(page->fromString(pageWithMenuAndForm()->toString(QStringLiteral("PAGE")), QStringLiteral("PAGE")));
    // In the data tree the bloc's parent is a data row: no item.
    DataCompMenu *inData = firstComponent<DataCompMenu>(page.get());
    QVERIFY(inData);
    QVERIFY(inData->parentContainer());
    QCOMPARE(inData->parentContainerItem(), static_cast<ItemContainer *>(nullptr));

    std::unique_ptr<ItemGeneric> built(page->buildItem());
    auto *pageItem = qobject_cast<ItemPageLayout *>(built.get());
    QVERIFY(pageItem);
    ItemContainer *containerItem = pageItem->containers().at(0);
    auto *rowItem = qobject_cast<ItemRow *>(containerItem->rows().at(0));
    QVERIFY(rowItem);
    QCOMPARE(rowItem->elements().size(), 2);
    QVERIFY(qobject_cast<ItemCompMenu *>(rowItem->elements().at(0)));

    DataCompMenu underRowItem(rowItem);
    QCOMPARE(underRowItem.parentContainerItem(), containerItem);
}

QTEST_MAIN(TestMenuForm)
#include "tst_menuform.moc"
