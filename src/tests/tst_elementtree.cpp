/*
 * Checks how a page layout behaves as a tree: containers hold rows, rows hold components, row
 * breaks and blocs, and a bloc wraps a further container with rows of its own. Several tests load
 * the same XML page through readFixture and look elements up by id, so their expected ids, weights
 * and hidden screens are tied to that file; the others build small trees by hand. The probe
 * component kinds declared first give fixed, predictable behaviour where a real component would
 * add its own. Each test makes its own tree, so a test may change what it loaded without
 * disturbing the next.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataComponentSynchronizable.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/DataRowSpacer.h"
#include "src/Elements/DataSynchronizableRetriever.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QSet>
#include <QtTest>

#include <memory>

// A component kind with no per-language data, writing a fixed HTML text with optional
// wrapper classes.
class DataCompProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
    void writeComponent(CompHtmlWriterContext *context) override
    {
        // The fixed text lets componentHtmlWithoutMargin compare the whole output of generateHtml,
        // so a stray wrapper or blank around it would be noticed.
        context->html = QStringLiteral("<p>probe</p>");
        // The context carries these classes back to generateHtml, which puts a div around the text
        // when there are some and leaves it bare when the list is empty.
        context->setWrapperClasses(wrapperClasses);
    }

    // Set by the test before generateHtml is called. The order of the list is the order in the
    // class attribute.
    QStringList wrapperClasses;
};
// The fixture contains elements of this class, and elements are created from their class name on
// reading, so the kind has to be registered under exactly this name.
MOBJECT_REGISTER(DataCompProbe)

// A component kind whose per-language data is rich text.
class DataCompTextProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
    // Gives a new object for each call and leaves its language code unset. languageData expects
    // "fr" on the result, so getOrCreateLangData has to fill the code in after this call.
    LocalizedData *newLangData() const override { return new LocalizedDataText; }
};
MOBJECT_REGISTER(DataCompTextProbe)

// A component kind that produces site files.
class DataCompSyncProbe : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return nullptr; }
};
MOBJECT_REGISTER(DataCompSyncProbe)

class TestElementTree : public QObject
{
    Q_OBJECT

private slots:
    void readingLinksParentsAndFillsIds();
    void hiddenScreensFollowTheParents_data();
    void hiddenScreensFollowTheParents();
    void rowCascading_data();
    void rowCascading();
    void effectiveCascading_data();
    void effectiveCascading();
    void elementListsAreDepthFirst();
    void writtenTreeReadsBackEqual();
    void renewAllIdentifiersSeparatesDuplicates();
    void retrievedEntitiesFollowTheClassFilter();
    void componentIdentifiers();
    void componentCssClassName_data();
    void componentCssClassName();
    void customCssClasses();
    void languageData();
    void componentHtmlWithoutMargin();
    void containerBackgroundAndFluid();
    void synchronizableComponentsAreCollected();

private:
    // Parses the file anew on each call, and the caller owns the result.
    static std::unique_ptr<DataPageLayout> readFixture();
    // The pointer returned belongs to the layout and must not be used after the layout is gone.
    static DataGeneric *findById(const DataPageLayout &layout, const QString &id);
};

// A failed load only logs the reason and still returns the layout, so a missing or unreadable
// fixture shows up as failing checks in the calling test.
std::unique_ptr<DataPageLayout> TestElementTree::readFixture()
{
    auto layout = std::make_unique<DataPageLayout>();
    QString err;
    const QString file = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("elementtree_page_three_rows.xml");
    // "PAGE" is the name of the root element; writtenTreeReadsBackEqual passes the same name for
    // writing and reading.
    if (!layout->load(file, QStringLiteral("PAGE"), &err))
        qWarning() << "fixture not read:" << err;
    return layout;
}

// Goes through the containers in page order and returns the first match, so an id that occurs
// twice, such as "dup", gives the earlier element. Null means that no element has the id.
DataGeneric *TestElementTree::findById(const DataPageLayout &layout, const QString &id)
{
    for (DataContainer *container : layout.containers()) {
        // A container is not part of its own allElements list, so it has to be compared
        // separately.
        if (container->elementId() == id)
            return container;
        // The list also reaches into blocs, which is how "inner-row" is found although it lies one
        // container deeper.
        for (DataGeneric *element : container->allElements()) {
            if (element->elementId() == id)
                return element;
        }
    }
    return nullptr;
}

// Walks from the layout down to the innermost component and checks at each level that the parent
// link leads back up. Visibility and cascading are worked out through these links, so a wrong one
// here would also give wrong answers there.
void TestElementTree::readingLinksParentsAndFillsIds()
{
    const auto layout = readFixture();
    const QList<DataContainer *> containers = layout->containers();
    QCOMPARE(containers.size(), 2);

    DataContainer *first = containers.at(0);
    QCOMPARE(first->parentGeneric(), layout.get());
    QCOMPARE(first->elementId(), QStringLiteral("cont-a"));
    const QList<DataRowCommon *> rows = first->rows();
    QCOMPARE(rows.size(), 3);
    // Spacers stand in the same list as ordinary rows, so rows() gives the common base type and a
    // cast tells the kinds apart.
    QVERIFY(qobject_cast<DataRowSpacer *>(rows.at(1)));
    for (DataRowCommon *row : rows)
        QCOMPARE(row->parentContainer(), first);

    auto *row = qobject_cast<DataRow *>(rows.at(0));
    QVERIFY(row);
    const QList<DataRowElement *> elements = row->elements();
    QCOMPARE(elements.size(), 3);
    for (DataRowElement *element : elements)
        QCOMPARE(element->parentRow(), row);
    // Screens are counted from the smallest: 0 is xs, 1 sm, 2 md and 3 lg, so this break belongs
    // to md.
    QCOMPARE(qobject_cast<DataRowJump *>(elements.at(1))->screenProperties().initScreen(), 2);

    auto *blocContainer = qobject_cast<DataBlocContainer *>(elements.at(2));
    QVERIFY(blocContainer);
    // Two containers meet in a bloc: parentContainer() is the one around it, container() the one
    // it wraps. The wrapped container in turn has the bloc as its parent, which joins the two
    // levels.
    QCOMPARE(blocContainer->parentContainer(), first);
    QCOMPARE(blocContainer->container()->parentGeneric(), blocContainer);
    QCOMPARE(blocContainer->elementId(), QStringLiteral("inner-cont"));
    // value(0) gives null for an empty list where at(0) would assert, and the cast passes null on,
    // so the check below fails in an orderly way.
    auto *innerRow = qobject_cast<DataRow *>(blocContainer->container()->rows().value(0));
    QVERIFY(innerRow);
    QCOMPARE(innerRow->parentContainer(), blocContainer->container());
    auto *innerComponent = qobject_cast<DataComponent *>(innerRow->elements().value(0));
    QVERIFY(innerComponent);
    // The nearest container counts: the component answers with the wrapped one and not with
    // "cont-a" further up.
    QCOMPARE(innerComponent->parentContainer(), blocContainer->container());

    // Ids read empty are generated; those read are kept.
    auto *component = qobject_cast<DataComponent *>(elements.at(0));
    QCOMPARE(component->elementId(), QStringLiteral("comp-1"));
    QCOMPARE(component->unidComp(), QStringLiteral("u-1"));
    // Weights are stored from lg down to xs.
    QCOMPARE(component->weight(3), 6);
    // The index runs the other way from the stored order, so weight(3) is the lg value, stored
    // first, and weight(0) the xs value, stored last. Index 4 is past the grid and gives 0.
    QCOMPARE(component->weight(0), 12);
    QCOMPARE(component->weight(4), 0);
    QVERIFY(!innerComponent->elementId().isEmpty());
    QVERIFY(!innerComponent->unidComp().isEmpty());
    // The two ids are generated separately; one value used for both would fail here.
    QVERIFY(innerComponent->elementId() != innerComponent->unidComp());
    // This container's id is among those left empty in the file, unlike "cont-a".
    const QString generated = containers.at(1)->elementId();
    QVERIFY(!generated.isEmpty());
    QVERIFY(generated != first->elementId());

    // A row break has no screen-independent part, so no element id.
    QVERIFY(elements.at(1)->elementId().isEmpty());
    QVERIFY(!elements.at(1)->dataNr());
}

void TestElementTree::hiddenScreensFollowTheParents_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("shown");

    QTest::newRow("bloc hidden on md inside a visible container") << "comp-1" << 2 << false;
    QTest::newRow("same bloc on lg") << "comp-1" << 3 << true;
    QTest::newRow("same bloc on xs") << "comp-1" << 0 << true;
    // The id looked up is that of the row inside the bloc. The false on xs comes from the bloc, so
    // the answer has to climb past the wrapped container and not stop at the direct parent.
    QTest::newRow("component below a sub-container bloc hidden on xs") << "inner-row" << 0 << false;
    QTest::newRow("same component on sm") << "inner-row" << 1 << true;
    QTest::newRow("row of a container hidden on lg") << "comp-b" << 3 << false;
    QTest::newRow("same row on md") << "comp-b" << 2 << true;
    // With nothing recorded on the spacer itself, the container decides, and that one is visible
    // on md.
    QTest::newRow("spacer row has no record of its own") << "spacer-1" << 2 << true;
    // Index 4 is one past lg. A screen outside the grid is answered as shown and not as an error.
    QTest::newRow("screen outside the grid") << "comp-1" << 4 << true;
}

void TestElementTree::hiddenScreensFollowTheParents()
{
    QFETCH(QString, id);
    QFETCH(int, screen);
    QFETCH(bool, shown);

    const auto layout = readFixture();
    DataGeneric *element = findById(*layout, id);
    // A failing QVERIFY leaves the function, so an id missing from the fixture never leads to a
    // null pointer being used below.
    QVERIFY(element);
    QCOMPARE(element->isShownOnScreen(screen), shown);
}

// A cascading value n covers the screens 0 to n, and -1 covers none. The larger of the container's
// and the row's value applies: container 2 and row -1 give 2, so xs, sm and md cascade and lg does
// not.
void TestElementTree::rowCascading_data()
{
    QTest::addColumn<int>("containerCascading");
    QTest::addColumn<int>("rowCascading");
    QTest::addColumn<bool>("inContainer");
    QTest::addColumn<QList<bool>>("expected");

    QTest::newRow("container says md, row says none") << 2 << -1 << true << QList<bool>{true, true, true, false};
    QTest::newRow("row says sm, container says none") << -1 << 1 << true << QList<bool>{true, true, false, false};
    QTest::newRow("the larger of both applies") << 0 << 2 << true << QList<bool>{true, true, true, false};
    QTest::newRow("neither cascades") << -1 << -1 << true << QList<bool>{false, false, false, false};
    // The container's 3 would make all four screens true. With the parent link cut only the row's
    // own 0 is left, so xs alone cascades.
    QTest::newRow("no container: own record only") << 3 << 0 << false << QList<bool>{true, false, false, false};
}

// Runs the same values through an ordinary row and a spacer, which must give the same answer for
// each screen.
void TestElementTree::rowCascading()
{
    QFETCH(int, containerCascading);
    QFETCH(int, rowCascading);
    QFETCH(bool, inContainer);
    QFETCH(QList<bool>, expected);

    DataContainer container;
    container.containerData()->bootstrapProperties().setCascading(containerCascading);
    DataRow *row = container.addRow();
    row->rowData()->bootstrapProperties().setCascading(rowCascading);
    auto *spacer = new DataRowSpacer;
    container.rowList().append(spacer);
    spacer->spacerData()->bootstrapProperties().setCascading(rowCascading);
    // The spacer was put straight into the list, so the parent links are brought up to date before
    // isCascadedOnScreen needs them to reach the container's value.
    container.updateChildrenParent(false);
    // Both rows stay in the container's list; only their way up is cut, which is what the lookup
    // depends on.
    if (!inContainer) {
        row->setParentGeneric(nullptr);
        spacer->setParentGeneric(nullptr);
    }
    for (int screen = 0; screen < 4; ++screen) {
        QCOMPARE(row->isCascadedOnScreen(screen), expected.at(screen));
        QCOMPARE(spacer->isCascadedOnScreen(screen), expected.at(screen));
    }
}

// The answer is one screen index here, with -1 for no cascading. Automatic cascading on mobile is
// a fallback: it gives 0, xs alone, and only when both row and container say -1.
void TestElementTree::effectiveCascading_data()
{
    QTest::addColumn<int>("rowCascading");
    QTest::addColumn<int>("containerCascading");
    QTest::addColumn<bool>("autoOnMobile");
    QTest::addColumn<int>("expected");

    QTest::newRow("row larger") << 2 << 1 << false << 2;
    // The automatic setting is on but changes nothing, because the container's 1 already applies.
    QTest::newRow("container larger") << -1 << 1 << true << 1;
    QTest::newRow("none, automatic on mobile") << -1 << -1 << true << 0;
    QTest::newRow("none, no automatic cascading") << -1 << -1 << false << -1;
}

void TestElementTree::effectiveCascading()
{
    QFETCH(int, rowCascading);
    QFETCH(int, containerCascading);
    QFETCH(bool, autoOnMobile);
    QFETCH(int, expected);

    Project project;
    // The project takes part through this flag; the two cascading values come from the part and
    // from the argument.
    project.screenProperties()->setAutoCascadingOnMobile(autoOnMobile);
    // The part is tested without a row or container around it, which is why the container's value
    // is passed as an argument.
    DataRow_nr part;
    part.bootstrapProperties().setCascading(rowCascading);
    QCOMPARE(part.effectiveCascading(&project, containerCascading), expected);
}

// Depth first means that a bloc is followed by all it contains before the next row begins. In the
// fixture the bloc is followed by its inner DataRow and DataCompProbe, and only then come the
// spacer and the last row. The container wrapped by the bloc does not appear as an entry.
void TestElementTree::elementListsAreDepthFirst()
{
    const auto layout = readFixture();
    DataContainer *container = layout->containers().at(0);

    QStringList kinds;
    for (DataGeneric *element : container->allElements())
        kinds << QString::fromLatin1(element->metaObject()->className());
    QCOMPARE(kinds, QStringList({"DataRow", "DataCompProbe", "DataRowJump", "DataBlocContainer", "DataRow",
                                 "DataCompProbe", "DataRowSpacer", "DataRow"}));

    // Keeps the same order but leaves out rows, row breaks and blocs, so two of the eight entries
    // remain. The second one comes from inside the bloc.
    const QList<DataComponent *> components = container->components();
    QCOMPARE(components.size(), 2);
    QCOMPARE(components.at(0)->elementId(), QStringLiteral("comp-1"));
    QCOMPARE(components.at(1)->parentRow()->elementId(), QStringLiteral("inner-row"));
}

void TestElementTree::writtenTreeReadsBackEqual()
{
    const auto layout = readFixture();
    DataPageLayout copy;
    QVERIFY(copy.fromString(layout->toString(QStringLiteral("PAGE")), QStringLiteral("PAGE")));
    QVERIFY(copy.equals(layout.get()));
    // The blanks must survive as typed. They are tidied only when customCssClasses() builds its
    // text, not when the value is stored.
    QCOMPARE(copy.containers().at(0)->containerData()->cssCustom()->classes(), QStringLiteral("  hero   wide "));
    QVERIFY(copy.containers().at(0)->containerData()->bootstrapProperties().isFluid());
    QCOMPARE(qobject_cast<DataRowSpacer *>(copy.containers().at(0)->rows().at(1))->spacerData()->screenValue(2), 50);

    // Cloning goes through the same description and relinks the parents.
    std::unique_ptr<MObject> clone(layout->clone());
    // A borrowed view of the clone, which the unique_ptr above owns and deletes.
    auto *cloned = qobject_cast<DataPageLayout *>(clone.get());
    QVERIFY(cloned);
    // Compared with the clone's own container: a link still leading into the source tree would
    // fail here.
    QCOMPARE(cloned->containers().at(1)->rows().at(0)->parentContainer(), cloned->containers().at(1));
}

// The fixture holds the id "dup" twice. Renewing has to make all ids distinct while each element
// that had an id still has one.
void TestElementTree::renewAllIdentifiersSeparatesDuplicates()
{
    const auto layout = readFixture();
    // Reads the layout afresh on each call, so the same function gives the list before and after
    // the renewal.
    auto idsOf = [&layout]() {
        QStringList ids;
        for (DataContainer *container : layout->containers()) {
            ids << container->elementId();
            for (DataGeneric *element : container->allElements()) {
                // Row breaks have no id. Counting their empty strings would make two breaks look
                // like a duplicate in the set check below.
                if (!element->elementId().isEmpty())
                    ids << element->elementId();
            }
        }
        return ids;
    };
    const QStringList before = idsOf();
    QCOMPARE(before.count(QStringLiteral("dup")), 2);

    layout->renewAllIdentifiers();
    const QStringList after = idsOf();
    QCOMPARE(after.size(), before.size());
    // A set drops repeated values, so equal sizes mean that no id occurs twice.
    QCOMPARE(QSet<QString>(after.begin(), after.end()).size(), after.size());
    QVERIFY(!after.contains(QStringLiteral("dup")));
    // Ids that were already unique are replaced as well, not just the clashing ones.
    QVERIFY(!after.contains(QStringLiteral("comp-1")));
}

// Without a filter the background image is among the references found. With a class name only
// references of that class come back, and a class the container does not refer to gives an empty
// list.
void TestElementTree::retrievedEntitiesFollowTheClassFilter()
{
    DataContainer container;
    container.containerData()->background()->setType(ComponentBackground::ImageBackground);
    EntityRefImage *image = container.containerData()->background()->image();
    image->setKey(QStringLiteral("images/sea.jpg"));

    const QList<EntityRef *> all = container.retrieveEntities();
    QVERIFY(all.contains(image));
    const QList<EntityRef *> images = container.retrieveEntities(QStringLiteral("EntityRefImage"));
    QVERIFY(images.contains(image));
    // QCOMPARE compares two char pointers as text, so this asks for the exact class name; a
    // reference of a derived class would fail.
    for (EntityRef *reference : images)
        QCOMPARE(reference->metaObject()->className(), "EntityRefImage");
    QVERIFY(container.retrieveEntities(QStringLiteral("EntityRefPage")).isEmpty());
}

// A component has two identifiers with separate lives: renewId() changes the element id and leaves
// an existing unidComp alone, while copyComponent() changes unidComp and keeps the element id.
void TestElementTree::componentIdentifiers()
{
    DataCompProbe component;
    component.renewId();
    const QString elementId = component.elementId();
    const QString unid = component.unidComp();
    QVERIFY(!unid.isEmpty());

    LogCapture log;
    component.copyComponent();
    QVERIFY(component.unidComp() != unid);
    QCOMPARE(component.elementId(), elementId);
    // The message names the new identifier, so the expected text can only be put together after
    // the call.
    QVERIFY(log.contains(QStringLiteral("DataComponent::copyComponent() ") + component.unidComp(), 1));

    const QString unidAfterCopy = component.unidComp();
    component.renewId();
    QVERIFY(component.elementId() != elementId);
    QCOMPARE(component.unidComp(), unidAfterCopy);
}

// The class name is put in lower case, loses each "data" in it and gets the prefix "sl-". For
// DataCompMetadata that is datacompmetadata, then compmeta, then sl-compmeta, so the "data" at the
// end goes as well as the one in front.
void TestElementTree::componentCssClassName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("cssClass");

    QTest::newRow("text") << "DataCompText" << "sl-comptext";
    QTest::newRow("vertical spacer") << "DataCompVerticalSpacer" << "sl-compverticalspacer";
    QTest::newRow("every occurrence of data") << "DataCompMetadata" << "sl-compmeta";
}

void TestElementTree::componentCssClassName()
{
    QFETCH(QString, className);
    QFETCH(QString, cssClass);
    QCOMPARE(DataComponent::cssClassNameOf(className), cssClass);
}

// The result is either empty or begins and ends with one blank, so it can be joined to other class
// names without running into them. Tabs, line ends and repeated blanks between the names shrink to
// one blank.
void TestElementTree::customCssClasses()
{
    DataContainer container;
    QCOMPARE(container.customCssClasses(), QString());
    container.containerData()->cssCustom()->setClasses(QStringLiteral("\thero \n  wide  "));
    QCOMPARE(container.customCssClasses(), QStringLiteral(" hero wide "));
    QCOMPARE(DataPageLayout().customCssClasses(), QString());

    DataCompProbe component;
    // Gives the component the element id that the HTML ids checked at the end are built from.
    component.renewId();
    QCOMPARE(component.customCssClasses(), QString());
    // An enabled animation adds slfxWow and its own name, and both come before the custom classes.
    component.animation()->setEnabled(true);
    component.animation()->setName(QStringLiteral("bounceIn"));
    component.cssCustom()->setClasses(QStringLiteral(" promo"));
    QCOMPARE(component.customCssClasses(), QStringLiteral(" slfxWow bounceIn promo "));

    QCOMPARE(component.cssClassName(), QStringLiteral("sl-compprobe"));
    QCOMPARE(component.htmlId(), QStringLiteral("sl-compprobe-") + component.elementId());
    QCOMPARE(component.paddingWrapperHtmlId(), QStringLiteral("sl-compprobe-padwrapper-") + component.elementId());
}

void TestElementTree::languageData()
{
    DataCompProbe withoutData;
    // Without a newLangData() of its own a kind has no per-language data: even a request to create
    // it gives null and leaves the list empty.
    QVERIFY(!withoutData.getOrCreateLangData(QStringLiteral("fr"), true));
    QVERIFY(withoutData.localizedDataList().isEmpty());

    DataCompTextProbe component;
    // With false the call only looks; null here shows that nothing was created on the way.
    QVERIFY(!component.getOrCreateLangData(QStringLiteral("fr"), false));
    LocalizedData *french = component.getOrCreateLangData(QStringLiteral("fr"), true);
    QVERIFY(qobject_cast<LocalizedDataText *>(french));
    QCOMPARE(french->langCode(), QStringLiteral("fr"));
    // Asking again gives the same object, so a language never gets a second record this way.
    QCOMPARE(component.getOrCreateLangData(QStringLiteral("fr"), true), french);
    LocalizedData *english = component.getOrCreateLangData(QStringLiteral("en"), true);
    QCOMPARE(component.localizedDataList().size(), 2);
    // Language codes are compared with regard to case: "FR" does not find the record of "fr".
    QVERIFY(!component.getLangData(QStringLiteral("FR")));

    // The result follows the order in which the records are stored, not the order of the request:
    // en and fr are asked for, French comes first. A language without a record is left out.
    QCOMPARE(component.languageDataOfLanguages({QStringLiteral("en"), QStringLiteral("fr")}),
             QList<LocalizedData *>({french, english}));
    QCOMPARE(component.languageDataOfLanguages({QStringLiteral("de")}), QList<LocalizedData *>());

    // The per-language data travels with the component.
    DataCompTextProbe copy;
    QVERIFY(copy.fromString(component.toString()));
    QCOMPARE(copy.localizedDataList().size(), 2);
    QVERIFY(copy.getLangData(QStringLiteral("en")));
}

void TestElementTree::componentHtmlWithoutMargin()
{
    SynchronizationContext context(nullptr);
    DataCompProbe component;

    QString bare;
    {
        // The stream ends with this block, so the text is complete before it is compared, whatever
        // the stream may hold back until then.
        TextStreamUTF8 stream(&bare);
        component.generateHtml(&context, nullptr, &stream);
    }
    QCOMPARE(bare, QStringLiteral("<p>probe</p>"));

    component.wrapperClasses = QStringList{QStringLiteral("sl-valign-middle"), QStringLiteral("extra")};
    QString wrapped;
    {
        TextStreamUTF8 stream(&wrapped);
        component.generateHtml(&context, nullptr, &stream);
    }
    // One div takes all the classes, joined by single blanks in list order.
    QCOMPARE(wrapped, QStringLiteral("<div class=\"sl-valign-middle extra\"><p>probe</p></div>"));
}

void TestElementTree::containerBackgroundAndFluid()
{
    DataContainer_nr part;
    QVERIFY(!part.hasBackgroundFluid());
    QVERIFY(!part.effectiveBackground(false));
    // With the property set, the argument of isFluid() decides: false leaves the container fluid,
    // true overrides the property.
    part.bootstrapProperties().setFluid(true);
    QVERIFY(part.isFluid(false));
    QVERIFY(!part.isFluid(true));

    DataContainer_nr copy;
    QVERIFY(copy.copyDirect(&part));
    QVERIFY(copy.equals(&part));
    // The element id is copied too, so both parts share one id until it is renewed.
    QCOMPARE(copy.elementId(), part.elementId());
}

// Passing the retriever through sync() collects the components that produce site files, in tree
// order and through blocs. The plain probe between the two is passed over. No parent links are
// refreshed first, and the collection works without that.
void TestElementTree::synchronizableComponentsAreCollected()
{
    DataPageLayout layout;
    auto *container = new DataContainer;
    layout.containerList().append(container);
    DataRow *row = container->addRow();
    auto *first = new DataCompSyncProbe;
    row->elementList().append(first);
    row->elementList().append(new DataCompProbe);
    auto *blocContainer = new DataBlocContainer;
    row->elementList().append(blocContainer);
    auto *nested = new DataCompSyncProbe;
    blocContainer->addRow()->elementList().append(nested);

    DataSynchronizableRetriever retriever;
    layout.sync(&retriever);
    QCOMPARE(retriever.components(), QList<DataComponentSynchronizable *>({first, nested}));
    // The probe adds nothing to its base class, so this is the base class's own answer: no
    // entities, even without a context.
    QVERIFY(first->synchronizableEntities(nullptr).isEmpty());
}

// Starts a QCoreApplication only, so the tests above must not create widgets.
QTEST_GUILESS_MAIN(TestElementTree)
#include "tst_elementtree.moc"
