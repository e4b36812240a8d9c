/*
 * Checks the widgets of the element inspector against real data records, and against real items
 * placed in a page layout scene. A typical test builds an item from a data object, adds it to the
 * scene, selects it or hands it to an inspector, then compares what the controls show with what
 * the record holds before and after an edit. The editor made by init() and deleted by cleanup() is
 * the state the tests share, so each run starts with an empty scene. Tests that need files on disk
 * create a project in a temporary folder and open it through the shared Project instance. Dialogs
 * are answered by a hook in DialogBase, so nobody has to click.
 */
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/Gradient/GradiantEditorWidget.h"
#include "src/common/BasicControls/Gradient/GradientEditorItem.h"
#include "src/common/BasicControls/Gradient/GradientEditorScene.h"
#include "src/Components/Button/InspectorCompButton.h"
#include "src/Components/Button/InspectorCompButtonV2.h"
#include "src/Components/Color/GradientCtrl.h"
#include "src/Components/Color/InspectorCompColor.h"
#include "src/Components/Maps/InspectorCompMaps.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Components/Audio/DataCompAudio.h"
#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Carousel/InspectorCompCarousel.h"
#include "src/Components/Color/DataCompColor.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Gallery/InspectorCompGallery.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/widgetsCommon/IntPropAccordingScreenLineEditWidget.h"
#include "src/Components/HtmlCode/DataCompHtml.h"
#include "src/Components/HtmlCode/FileListWidget.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Components/Video/DataCompVideo.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Maps/DataCompMaps.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/ParallaxBackground.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/DataRow.h"
#include "src/Components/Image/BootstrapImageRef.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Image/InspectorCompImage.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/AnimationWidget.h"
#include "src/FramePageEditor/Inspector/BoxModelTools.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "src/FramePageEditor/Inspector/HtmlEditionDialog.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FramePageEditor/Inspector/InspectorWidgetAnimation.h"
#include "src/FramePageEditor/Inspector/InspectorWidgetCssCustom.h"
#include "src/FramePageEditor/Inspector/ParallaxGroup.h"
#include "src/FramePageEditor/Inspector/ParallaxWidget.h"

#include <QBuffer>
#include <QCheckBox>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolButton>
#include <QComboBox>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QSignalSpy>
#include <QValidator>
#include <QGroupBox>
#include <QtTest>

// The smallest concrete component item, used where a test needs some component but none of the
// features of a real one. It forms a pair with DataCompProbe: each class creates the other, the
// item through newData() and the data through newItem().
class ItemCompProbe : public ItemComponent
{
    Q_OBJECT
public:
    // Declared here and defined further down, because the body needs the complete DataCompProbe,
    // whose newItem() in turn needs this class to be complete.
    DataComponent *newData() const override;
};

// The data half of the pair. It adds nothing to DataComponent, so the records found on it, such as
// the custom CSS one, come from the base class.
class DataCompProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompProbe; }
};
MOBJECT_REGISTER(DataCompProbe)

DataComponent *ItemCompProbe::newData() const
{
    return new DataCompProbe;
}

// Qt Test runs the private slots as tests, in the order of declaration. A slot ending in _data is
// not a test itself: it fills the table for the slot of the same name, which then runs once per
// row. init() and cleanup() are also special names, called around each of those runs.
class TestInspectorSections : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parallaxShowsCommonOrMixedIntensity();
    void parallaxChoiceAppliesToEverySelectedContainer();
    void parallaxNeedsACoveringImage_data();
    void parallaxNeedsACoveringImage();
    void parallaxWithNothingSelected();
    void parallaxSectionHiddenForComponents();
    void cssSectionEditsTheFirstSelectedElement();
    void cssClassesPattern_data();
    void cssClassesPattern();
    void animationSectionEditsTheComponent();
    void boxModelRecordsOfItems();
    void boxModelRecordsOfData_data();
    void boxModelRecordsOfData();
    void boxModelRecordsOfNoComponent();
    void textAndContainerGiveOneInternalMargin();
    void animationCatalogue();
    void htmlWindowCancelKeepsAttachments();
    void attachmentRemovalGoesByKey();
    void imageSizeWarning_data();
    void imageSizeWarning();
    void gradientHandlesStayWithinTheirRange();
    void gradientControlFollowsTheCheckBox();
    void carouselInspectorControls();
    void carouselPhotoSettingsLeaveItsAlbumAsItIs_data();
    void carouselPhotoSettingsLeaveItsAlbumAsItIs();
    void gridInspectorRoundsColumnCounts_data();
    void gridInspectorRoundsColumnCounts();

private:
    // Helpers stay out of the slots section, since Qt Test looks for its test functions there.
    ItemContainer *addContainer(int intensity);
    ItemComponent *addComponent();
    void select(const QList<QGraphicsItem *> &items);

    // Valid between init() and cleanup(), null otherwise. The widgets that receive this pointer
    // are locals of the test functions, so they are gone before cleanup() deletes the editor.
    PageLayoutEditor *mEditor = nullptr;
};

// Runs before each test and before each row of a table, so items and selection from one row cannot
// reach the next.
void TestInspectorSections::init()
{
    mEditor = new PageLayoutEditor;
}

// Qt Test calls this even when a failed check has returned early from the test body, so the tests
// need no deletion of their own.
void TestInspectorSections::cleanup()
{
    delete mEditor;
    mEditor = nullptr;
}

// Builds a container item with the given parallax intensity and puts it, unselected, in the scene,
// which takes ownership as QGraphicsScene does. The local data object dies on return while callers
// go on using item->containerData(), so later changes have to go through the item.
ItemContainer *TestInspectorSections::addContainer(int intensity)
{
    DataContainer data;
    data.containerData()->parallax()->setIntensity(intensity);
    auto *item = qobject_cast<ItemContainer *>(data.buildItem());
    mEditor->scene()->addItem(item);
    return item;
}

// Does the same for a probe component. The result reads its record through dataComponent(), where
// a container uses containerData().
ItemComponent *TestInspectorSections::addComponent()
{
    DataCompProbe data;
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    mEditor->scene()->addItem(item);
    return item;
}

// Makes the selection exactly the given items: the old one is cleared first, so successive calls
// do not add up. The items must already be in the scene.
void TestInspectorSections::select(const QList<QGraphicsItem *> &items)
{
    mEditor->scene()->clearSelection();
    for (QGraphicsItem *item : items)
        item->setSelected(true);
}

void TestInspectorSections::parallaxShowsCommonOrMixedIntensity()
{
    // Equal values first: with 50 and 50 the combo box has one value to show and is not mixed. The
    // second half changes one of them to 20, which leaves no common value.
    ItemContainer *first = addContainer(50);
    ItemContainer *second = addContainer(50);
    ParallaxWidget widget(nullptr, mEditor);

    select({first, second});
    QVERIFY(widget.loadSelection());
    QCOMPARE(widget.comboBox()->currentData().toInt(), 50);
    QVERIFY(!widget.comboBox()->isMixedValues());
    // Two containers: no preview.
    QVERIFY(widget.preview()->isHidden());

    // The record is changed directly, without the widget taking part, so the new state is expected
    // after the next loadSelection().
    second->containerData()->parallax()->setIntensity(20);
    QVERIFY(widget.loadSelection());
    QVERIFY(widget.comboBox()->isMixedValues());
    // Loading a mixed selection must not write anything back. If the combo box pushed its current
    // entry into the records, 50 and 20 would become equal here.
    QCOMPARE(first->containerData()->parallax()->intensity(), 50);
    QCOMPARE(second->containerData()->parallax()->intensity(), 20);
}

void TestInspectorSections::parallaxChoiceAppliesToEverySelectedContainer()
{
    // The starting values 100 and 80 both differ from the 20 chosen below, so neither container
    // can pass by already having the right value.
    ItemContainer *first = addContainer(100);
    ItemContainer *second = addContainer(80);
    ParallaxGroup group(nullptr, mEditor);
    QSignalSpy modified(&group, &ParallaxGroup::modified);
    select({first, second});
    group.refresh();

    // The slot takes the index of an entry, not an intensity, so the entry whose data is 20 is
    // looked up first.
    const int fast = group.parallaxWidget()->comboBox()->findData(20);
    group.parallaxWidget()->onIntensityChange(fast);
    QCOMPARE(first->containerData()->parallax()->intensity(), 20);
    QCOMPARE(second->containerData()->parallax()->intensity(), 20);
    // One choice gives one signal, although two records were written. A signal per container would
    // make this 2.
    QCOMPARE(modified.count(), 1);
}

void TestInspectorSections::parallaxNeedsACoveringImage_data()
{
    // Each row marked false breaks one condition and keeps the other: the colour row still has
    // Cover, and the Contain row still has an image. Only the last row meets both.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("possible");

    QTest::newRow("colour") << int(ComponentBackground::ColorBackground) << int(ComponentBackground::Cover) << false;
    QTest::newRow("image, contain") << int(ComponentBackground::ImageBackground) << int(ComponentBackground::Contain)
                                    << false;
    QTest::newRow("image, cover") << int(ComponentBackground::ImageBackground) << int(ComponentBackground::Cover)
                                  << true;
}

void TestInspectorSections::parallaxNeedsACoveringImage()
{
    QFETCH(int, type);
    QFETCH(int, displayMode);
    QFETCH(bool, possible);

    ItemContainer *container = addContainer(50);
    ComponentBackground *background = container->containerData()->background();
    // The background is enabled in every row, so type and display mode are what decides the
    // result.
    background->setEnabled(true);
    background->setType(type);
    background->setDisplayMode(displayMode);
    // The picture itself is never written to disk. The test looks at the path and at the state of
    // the widgets, not at pixels.
    background->image()->setKey(QStringLiteral("images/sky.jpg"));

    // The preview shows the image of the open project's resources.
    QTemporaryDir scratch;
    // The trailing slash matters, because the project file name and the subfolder are appended to
    // this string directly.
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A temporary Project object writes the new project file, then the shared instance opens the
    // folder. The widget reads its resources through the project that is open.
    QVERIFY(Project().saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    // Closes the shared project on every way out, including the early return of a failed check. It
    // is declared after the temporary folder, so it runs before that folder is removed.
    struct Closer { ~Closer() { Project::instance()->closeProject(); } } closer;

    ParallaxGroup group(nullptr, mEditor);
    select({container});
    group.refresh();
    // The group stays in view in both cases. What changes is its content: either the controls or
    // the label saying that parallax is not active.
    QVERIFY(!group.isHidden());
    ParallaxWidget *widget = group.parallaxWidget();
    QCOMPARE(widget->isParallaxPossible(), possible);
    QCOMPARE(widget->isHidden(), !possible);
    QCOMPARE(group.notActiveLabel()->isHidden(), possible);
    QCOMPARE(widget->preview()->isHidden(), !possible);
    if (possible) {
        // Compared by its ending, since the first part of the path is a temporary folder whose
        // name differs between runs.
        QVERIFY(widget->previewPath().endsWith(QStringLiteral("images/sky.jpg")));
        QCOMPARE(widget->infoLabel()->text(),
                 QCoreApplication::translate("ParallaxWidget", "Parallax use the bg image"));
        QVERIFY(widget->preview()->isEnabled());
    }
}

void TestInspectorSections::parallaxWithNothingSelected()
{
    // The container is in the scene but not selected, which shows that the widget goes by the
    // selection and not by what the scene contains.
    addContainer(50);
    ParallaxGroup group(nullptr, mEditor);
    // An empty selection still loads successfully here, unlike in the CSS section, where
    // loadSelection() returns false. The group then stays visible and shows its label in place of
    // the controls.
    QVERIFY(group.parallaxWidget()->loadSelection());
    QVERIFY(!group.parallaxWidget()->isParallaxPossible());
    group.refresh();
    QVERIFY(!group.isHidden());
    QVERIFY(!group.notActiveLabel()->isHidden());
    QVERIFY(group.parallaxWidget()->isHidden());
}

void TestInspectorSections::parallaxSectionHiddenForComponents()
{
    ItemContainer *container = addContainer(50);
    ItemComponent *component = addComponent();
    ParallaxGroup group(nullptr, mEditor);
    // The container alone would show the section. Adding one component is enough to hide the whole
    // group.
    select({container, component});
    group.refresh();
    QVERIFY(group.isHidden());
}

void TestInspectorSections::cssSectionEditsTheFirstSelectedElement()
{
    ItemComponent *component = addComponent();
    // Each element gets a different class name, so the text in the line edit tells which record
    // was loaded.
    component->dataComponent()->cssCustom()->setClasses(QStringLiteral("hero"));
    ItemContainer *container = addContainer(100);
    container->containerData()->cssCustom()->setClasses(QStringLiteral("boxed"));

    InspectorWidgetCssCustom section(nullptr, mEditor);
    QSignalSpy low(&section, &InspectorWidgetCssCustom::modifiedLowPriority);
    // With nothing selected there is no record to edit, and loadSelection() reports that by
    // returning false.
    QVERIFY(!section.loadSelection());

    select({component});
    QVERIFY(section.loadSelection());
    QCOMPARE(section.lineEdit()->text(), QStringLiteral("hero"));
    // Real key events are sent, and no Enter or change of focus follows, so the record has to be
    // updated while typing. The expected "hero wide" also requires the cursor to stand after the
    // loaded text.
    QTest::keyClicks(section.lineEdit(), QStringLiteral(" wide"));
    QCOMPARE(component->dataComponent()->cssCustom()->classes(), QStringLiteral("hero wide"));
    // Checked as more than zero, because several keys are typed and the number of signals per key
    // is not part of the rule.
    QVERIFY(low.count() > 0);

    select({container});
    QVERIFY(section.loadSelection());
    QCOMPARE(section.lineEdit()->text(), QStringLiteral("boxed"));

    // A sub-container bloc edits its inner container's classes.
    DataBlocContainer blocData;
    // The class is set on the container nested in the bloc, not on the bloc. The same nesting is
    // used below, where the result is read through bloc->container().
    blocData.container()->containerData()->cssCustom()->setClasses(QStringLiteral("inner"));
    auto *bloc = qobject_cast<ItemBlocContainer *>(blocData.buildItem());
    mEditor->scene()->addItem(bloc);
    select({bloc});
    QVERIFY(section.loadSelection());
    QCOMPARE(section.lineEdit()->text(), QStringLiteral("inner"));
    QTest::keyClicks(section.lineEdit(), QStringLiteral(" x2"));
    QCOMPARE(bloc->container()->containerData()->cssCustom()->classes(), QStringLiteral("inner x2"));
}

void TestInspectorSections::cssClassesPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // The accepted rows cover a plain name, then a list with two spaces in a row, a hyphen, a
    // digit and an underscore after the first letter. The refused ones show that a class needs at
    // least two characters and starts with neither a digit nor a hyphen. A double quote is refused
    // too, as it would end an HTML attribute value.
    QTest::newRow("one class") << "hero" << true;
    QTest::newRow("several classes") << "hero  wide-1 my_box" << true;
    QTest::newRow("one letter") << "a" << false;
    QTest::newRow("starts with a digit") << "1box" << false;
    QTest::newRow("starts with a hyphen") << "-box" << false;
    QTest::newRow("quote") << "box\" onclick" << false;
}

void TestInspectorSections::cssClassesPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    InspectorWidgetCssCustom section(nullptr, mEditor);
    int position = 0;
    // validate() takes both arguments by non-const reference, hence the named variables. An
    // Intermediate result counts as not accepted here, so a refused row does not say that the text
    // cannot be typed on the way to a longer one.
    QCOMPARE(section.lineEdit()->validator()->validate(text, position) == QValidator::Acceptable, accepted);
}

void TestInspectorSections::animationSectionEditsTheComponent()
{
    // Only images and texts carry an entrance animation.
    DataCompImage image;
    // The probe component would not do here, so the item is built from an image.
    auto *component = qobject_cast<ItemComponent *>(image.buildItem());
    mEditor->scene()->addItem(component);
    ItemContainer *container = addContainer(100);
    InspectorWidgetAnimation section(nullptr, mEditor);
    QSignalSpy modified(&section, &InspectorWidgetAnimation::modified);

    select({container});
    // A container has no entrance animation to edit, so the section reports false for it.
    QVERIFY(!section.loadSelection());

    select({component});
    QVERIFY(section.loadSelection());
    AnimationProperty *animation = component->dataComponent()->animation();
    // Pointer equality: the widget edits the item's own record, not a copy that would have to be
    // written back.
    QCOMPARE(section.animationWidget()->animation(), animation);
    QGroupBox *box = section.animationWidget()->groupBox();
    QVERIFY(!box->isChecked());
    // setChecked() emits toggled() but not clicked(), so the section must react to the change of
    // state and not just to a mouse click.
    box->setChecked(true);
    QVERIFY(animation->isEnabled());
    // The test never set a name, so switching the animation on has filled in the entry offered by
    // default. Enabling and naming together count as one modification.
    QCOMPARE(animation->name(), QStringLiteral("fadeIn"));
    QCOMPARE(modified.count(), 1);
}

void TestInspectorSections::boxModelRecordsOfItems()
{
    ItemContainer *container = addContainer(50);
    // The comparisons below are between pointers: propertyOfItem() must return the very record the
    // container uses, so that an inspector can edit it in place.
    DataContainer_nr *record = container->containerData();
    // The outer margin of a container is the record saved as its "internal_margin".
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::ExternalMargin), record->internalMargin());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::Background), record->background());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::BackgroundFluid), record->backgroundFluid());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::Border), record->border());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::Parallax), record->parallax());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::CssCustom), record->cssCustom());
    // Since the internal margin record of a container is handed out as its external margin, asking
    // for the internal kind gives null. Otherwise the same record would be offered under two
    // headings.
    QVERIFY(!BoxModelTools::propertyOfItem(container, BoxModelTools::InternalMargin));
    QVERIFY(!BoxModelTools::propertyOfItem(container, BoxModelTools::VerticalAlign));

    DataRow rowData;
    auto *row = qobject_cast<ItemGeneric *>(rowData.buildItem());
    QVERIFY(row);
    mEditor->scene()->addItem(row);
    // The argument order differs between these functions: hasProperty() takes the kind first,
    // propertyOfItem() takes the item first.
    QVERIFY(!BoxModelTools::hasProperty(BoxModelTools::ExternalMargin, row));
    // A row's data is read through data() and cast to the general record class, which is enough to
    // reach its custom CSS.
    auto *rowPart = qobject_cast<DataGeneric_nr *>(row->data());
    QVERIFY(rowPart);
    QCOMPARE(BoxModelTools::propertyOfItem(row, BoxModelTools::CssCustom), rowPart->cssCustom());

    ItemComponent *component = addComponent();
    QCOMPARE(BoxModelTools::propertyOfItem(component, BoxModelTools::CssCustom),
             component->dataComponent()->cssCustom());
    // A kind the element does not have gives null, not an empty record, so callers have to test
    // the result.
    QVERIFY(!BoxModelTools::propertyOfItem(component, BoxModelTools::Parallax));
    QVERIFY(!BoxModelTools::propertyOfItem(component, BoxModelTools::Border));

    // Shown only when every selected item has the kind.
    QCOMPARE(BoxModelTools::propertiesOfItems({container, component}, BoxModelTools::Border).size(), 1);
    // Items without the kind are left out of the list. For the same two items Border gives one
    // entry and CssCustom gives two, so comparing the size with the number of items tells whether
    // they share the kind.
    QCOMPARE(BoxModelTools::propertiesOfItems({container, component}, BoxModelTools::CssCustom).size(), 2);
    // A null item is allowed and gives null.
    QVERIFY(!BoxModelTools::propertyOfItem(nullptr, BoxModelTools::CssCustom));
}

namespace {

// A new component of the class, owned by the caller.
DataComponent *newComponent(const QString &className)
{
    // Built once and kept. The map holds functions and not objects, so each call makes a fresh
    // component. Note that "button" stands for DataCompButtonV2 while "first button" stands for
    // DataCompButton.
    static const QMap<QString, std::function<DataComponent *()>> factories{
        {QStringLiteral("text"), [] { return new DataCompText; }},
        {QStringLiteral("image"), [] { return new DataCompImage; }},
        {QStringLiteral("video"), [] { return new DataCompVideo; }},
        {QStringLiteral("audio"), [] { return new DataCompAudio; }},
        {QStringLiteral("carousel"), [] { return new DataCompCarousel; }},
        {QStringLiteral("gallery"), [] { return new DataCompGallery; }},
        {QStringLiteral("form"), [] { return new DataCompContactForm; }},
        {QStringLiteral("color"), [] { return new DataCompColor; }},
        {QStringLiteral("shop"), [] { return new DataCompShop; }},
        {QStringLiteral("button"), [] { return new DataCompButtonV2; }},
        {QStringLiteral("first button"), [] { return new DataCompButton; }},
        {QStringLiteral("maps"), [] { return new DataCompMaps; }},
        {QStringLiteral("menu"), [] { return new DataCompMenu; }},
        {QStringLiteral("html"), [] { return new DataCompHtml; }},
        {QStringLiteral("subpage"), [] { return new DataCompSubPage; }},
    };
    // The name must be one of the keys above. An unknown one gives an empty std::function, and
    // calling that throws std::bad_function_call.
    return factories.value(className)();
}

// The component's record of that serialisation key; null for "none".
QObject *recordNamed(DataComponent *component, const QString &key)
{
    // The expected record is fetched from the component directly, without BoxModelTools, so that
    // the function under test is not compared with itself.
    if (key == QLatin1String("valign"))
        return component->verticalAlign();
    if (key == QLatin1String("css_custom"))
        return component->cssCustom();
    if (key == QLatin1String("animation"))
        return component->animation();
    if (key == QLatin1String("none"))
        return nullptr;
    // Answered before the search by class further down, through the accessor of the text
    // component. A component of another type gives null.
    if (key == QLatin1String("internal_margin")) {
        auto *text = qobject_cast<DataCompText *>(component);
        return text ? text->internalMargin() : nullptr;
    }
    // The other records are the only one of their class among the component's children.
    const char *className = key == QLatin1String("border")       ? "ComponentBorder"
                            : key == QLatin1String("background") ? "ComponentBackground"
                                                                 : "ComponentMargin";
    // children() lists direct children, so a record nested deeper would not be found. A key not
    // handled above and not "border" or "background" is searched as ComponentMargin, which is how
    // "external_margin" works.
    const QList<QObject *> children = component->children();
    for (QObject *child : children) {
        // inherits() compares class names at run time and also accepts derived classes, which lets
        // one loop serve three record types.
        if (child->inherits(className))
            return child;
    }
    return nullptr;
}

} // namespace

void TestInspectorSections::boxModelRecordsOfData_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("record");
    // Adds one row, named from the component and the number of the kind, for example "text"
    // followed by that number. In the loops below the variable kind holds a component name and
    // goes in as the first argument, while the lambda's own kind is the BoxModelTools value.
    const auto row = [](const char *component, int kind, const char *record) {
        QTest::addRow("%s %d", component, kind) << QString::fromLatin1(component) << kind << QString::fromLatin1(record);
    };
    for (const char *kind : {"text", "image", "video", "carousel", "gallery", "form", "color", "shop", "button",
                             "first button", "maps"})
        row(kind, BoxModelTools::ExternalMargin, "external_margin");
    // The record "none" means that null is expected. These components offer no external margin to
    // the inspector.
    for (const char *kind : {"audio", "menu", "html", "subpage"})
        row(kind, BoxModelTools::ExternalMargin, "none");
    row("text", BoxModelTools::InternalMargin, "internal_margin");
    row("image", BoxModelTools::InternalMargin, "none");
    row("text", BoxModelTools::Background, "background");
    // A colour zone paints its own colour: its background is not the inspector's.
    row("color", BoxModelTools::Background, "none");
    row("color", BoxModelTools::BackgroundFluid, "none");
    for (const char *kind : {"image", "text", "color"})
        row(kind, BoxModelTools::Border, "border");
    row("video", BoxModelTools::Border, "none");
    // The components listed here can be aligned in their column. The two that cannot, shop and
    // subpage, get their own rows below.
    for (const char *kind : {"text", "color", "button", "first button", "maps", "audio", "video", "carousel", "gallery",
                             "form", "image", "menu", "html"})
        row(kind, BoxModelTools::VerticalAlign, "valign");
    // A shop fills its column.
    row("shop", BoxModelTools::VerticalAlign, "none");
    row("subpage", BoxModelTools::VerticalAlign, "none");
    // Shop and subpage lack the vertical alignment, yet both still have the custom CSS record.
    row("shop", BoxModelTools::CssCustom, "css_custom");
    row("subpage", BoxModelTools::CssCustom, "css_custom");
    row("image", BoxModelTools::Animation, "animation");
    row("text", BoxModelTools::Animation, "animation");
    row("form", BoxModelTools::Animation, "none");
    row("video", BoxModelTools::Animation, "none");
    // Parallax belongs to containers, so even a text, which has a background, gives none.
    row("text", BoxModelTools::Parallax, "none");
}

void TestInspectorSections::boxModelRecordsOfData()
{
    QFETCH(QString, component);
    QFETCH(int, kind);
    QFETCH(QString, record);
    // The factory leaves ownership to its caller. The smart pointer also frees the component when
    // a check fails and returns early.
    std::unique_ptr<DataComponent> data(newComponent(component));
    QObject *expected = recordNamed(data.get(), record);
    // Guards the lookup itself. If recordNamed() failed to find a record that should exist, both
    // sides of the next comparison could be null and the row would pass without proving anything.
    QCOMPARE(expected == nullptr, record == QLatin1String("none"));
    QCOMPARE(BoxModelTools::propertyOfData(kind, data.get()), expected);
}

void TestInspectorSections::boxModelRecordsOfNoComponent()
{
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::CssCustom, nullptr));
    // The second case is an object that is not null but is no component. A container does have
    // custom CSS, yet this function, which works on component data, gives null for it.
    DataContainer container;
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::CssCustom, &container));
}

void TestInspectorSections::textAndContainerGiveOneInternalMargin()
{
    DataCompText text;
    auto *textItem = qobject_cast<ItemComponent *>(text.buildItem());
    mEditor->scene()->addItem(textItem);
    ItemContainer *container = addContainer(100);
    // Both items are asked for the internal margin, but a container does not offer that kind, so
    // the list holds the record of the text alone.
    const QList<QObject *> records =
        BoxModelTools::propertiesOfItems({textItem, container}, BoxModelTools::InternalMargin);
    QCOMPARE(records.size(), 1);
    // The cast is valid because the item was built from a DataCompText. The record compared is the
    // one of the item, not the one of the local object it was built from.
    QCOMPARE(records.first(), static_cast<DataCompText *>(textItem->dataComponent())->internalMargin());
}

void TestInspectorSections::animationCatalogue()
{
    AnimationWidget widget(nullptr);
    QStringList offered;
    // Goes through the groups one by one and gathers the names each offers, so the checks below
    // cover the whole catalogue and not just the group shown at the start.
    for (const QString &group : widget.groupLabels()) {
        widget.groupCombo()->setCurrentIndex(widget.groupCombo()->findData(group));
        QTest::qWait(0);
        // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so
        // the slot for a change of group is invoked by name.
        QMetaObject::invokeMethod(&widget, "onGroupAnimationChange");
        for (int i = 0; i < widget.animationCombo()->count(); ++i)
            offered << widget.animationCombo()->itemText(i);
    }
    // Without this check the loop below would pass on an empty list.
    QVERIFY(!offered.isEmpty());
    // The catalogue offers entrances only. Case is ignored, so both "fadeOut" and a name starting
    // with "out" would be caught.
    for (const QString &name : qAsConst(offered))
        QVERIFY2(!name.contains(QLatin1String("out"), Qt::CaseInsensitive), qPrintable(name));
    QVERIFY(!widget.groupLabels().contains(QStringLiteral("Fading Exits")));
    QVERIFY(offered.contains(QStringLiteral("jackInTheBox")));

    AnimationProperty record;
    // A new record has no name yet. The widget then shows the fading entrances, whose list begins
    // with "fadeInUpBig" and ends with "fadeIn", and that last entry is the current one.
    widget.setAnimation(&record);
    QVERIFY(!widget.groupBox()->isChecked());
    QCOMPARE(widget.groupCombo()->currentText(), QStringLiteral("Fading Entrances"));
    QComboBox *names = widget.animationCombo();
    QCOMPARE(names->itemText(0), QStringLiteral("fadeInUpBig"));
    QCOMPARE(names->itemText(names->count() - 1), QStringLiteral("fadeIn"));
    QCOMPARE(names->currentText(), QStringLiteral("fadeIn"));

    QSignalSpy modified(&widget, &AnimationWidget::modified);
    widget.groupCombo()->setCurrentIndex(widget.groupCombo()->findData(QStringLiteral("Zoom Entrances")));
    // Emitted by hand to stand for the user's choice, since changing the index from code emits
    // currentIndexChanged() but not activated().
    emit widget.groupCombo()->activated(widget.groupCombo()->currentIndex());
    QCOMPARE(names->currentText(), QStringLiteral("zoomInUp"));
    // The name is written although the group box is still unchecked: choosing an animation and
    // enabling it are independent.
    QCOMPARE(record.name(), QStringLiteral("zoomInUp"));
    QCOMPARE(modified.count(), 1);

    // A name the catalogue does not know survives switching the animation on and off.
    AnimationProperty unknown;
    unknown.setName(QStringLiteral("fooBar"));
    widget.setAnimation(&unknown);
    // An index of -1 means that no group is selected, so the widget does not pretend that the name
    // belongs to one.
    QCOMPARE(widget.groupCombo()->currentIndex(), -1);
    // Switching on is the risky step, as it fills in a default for a record without a name. Here a
    // name exists and must be kept.
    widget.groupBox()->setChecked(true);
    widget.groupBox()->setChecked(false);
    QCOMPARE(unknown.name(), QStringLiteral("fooBar"));
    QVERIFY(!unknown.isEnabled());
}

void TestInspectorSections::htmlWindowCancelKeepsAttachments()
{
    HtmlCode code;
    code.setCode(QStringLiteral("<p>a</p>"));
    auto *first = new EntityRefFile;
    first->setKey(QStringLiteral("sl_files/a.pdf"));
    code.fileRefs().append(first);

    // The dialog is never shown. Calling reject() or accept() directly has the effect of its
    // buttons.
    HtmlEditionDialog cancelled(nullptr, &code);
    cancelled.fileList()->addFiles({QStringLiteral("sl_files/b.pdf"), QStringLiteral("sl_files/a.pdf")});
    cancelled.editor()->setPlainText(QStringLiteral("<p>changed</p>"));
    // One file from the start plus two added gives 3. The second a.pdf is kept as an entry of its
    // own, and these changes are so far in the working copy alone.
    QCOMPARE(cancelled.workingCopy()->files().size(), 3);
    cancelled.reject();
    // After the cancel both the file list and the text are as before, since the dialog edited its
    // working copy and not the bound object.
    QCOMPARE(code.files(), QStringList{QStringLiteral("sl_files/a.pdf")});
    QCOMPARE(code.code(), QStringLiteral("<p>a</p>"));

    // The second dialog starts again from the untouched object with a.pdf, so adding b.pdf gives
    // two files, in that order.
    HtmlEditionDialog accepted(nullptr, &code);
    accepted.fileList()->addFiles({QStringLiteral("sl_files/b.pdf")});
    accepted.editor()->setPlainText(QStringLiteral("<p>changed</p>"));
    accepted.accept();
    QCOMPARE(code.files(), (QStringList{QStringLiteral("sl_files/a.pdf"), QStringLiteral("sl_files/b.pdf")}));
    QCOMPARE(code.code(), QStringLiteral("<p>changed</p>"));

    HtmlEditionControl control;
    control.setHtmlCode(&code);
    QVERIFY(!control.attachmentsLabel()->isHidden());
    // The count comes from the two files accepted above, so this part depends on the steps before
    // it.
    QCOMPARE(control.attachmentsLabel()->text(), QStringLiteral("2 attachment(s)"));
    // click() acts as the user would. Deactivating the code disables the editor and the preview
    // box, but the text must stay so that it can be activated again.
    control.activeCheck()->click();
    QVERIFY(!code.isActive());
    QVERIFY(!control.codeEdit()->isEnabled());
    QVERIFY(!control.previewCheck()->isEnabled());
    QCOMPARE(code.code(), QStringLiteral("<p>changed</p>"));
}

void TestInspectorSections::attachmentRemovalGoesByKey()
{
    MObjectContainer<EntityRefFile> bound;
    FileListWidget list(nullptr, &bound);
    // The same key is attached twice on purpose, at rows 0 and 2, to tell removal by key from
    // removal by row.
    list.addFiles({QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("a.pdf")});
    QCOMPARE(bound.count(), 3);
    QList<EntityRefFile *> before = bound.list();

    list.table()->selectRow(2);
    QVERIFY(list.removeButton()->isEnabled());
    int asked = 0;
    // Answers dialogs in place of the user: the first question gets No, later ones get Yes. The
    // returned number is the button code the caller of the dialog sees.
    DialogBase::setTestAnswerer([&asked](QDialog &) {
        ++asked;
        return int(asked == 1 ? QMessageBox::No : QMessageBox::Yes);
    });
    list.removeLine();
    // A refusal leaves the list as it was.
    QCOMPARE(bound.count(), 3);
    list.table()->selectRow(2);
    list.removeLine();
    // The hook is static and captures a local variable by reference, so it has to be removed
    // before this function ends.
    DialogBase::setTestAnswerer({});
    // Each of the two removal attempts asked once.
    QCOMPARE(asked, 2);
    // The first file attached under the selected key leaves, whichever row was selected.
    QCOMPARE(list.fileKeys(), (QStringList{QStringLiteral("b.pdf"), QStringLiteral("a.pdf")}));
    // From a, b, a with row 2 selected, the entry at row 0 leaves and b, a remains. Removal by row
    // would have left a, b.
    QCOMPARE(bound.count(), 2);
}

void TestInspectorSections::imageSizeWarning_data()
{
    QTest::addColumn<int>("scaling");
    QTest::addColumn<qint64>("extra");
    QTest::addColumn<bool>("warned");
    // The limit is strict: 1048576 bytes give no warning, 1048577 do. The last row has that same
    // larger size, but with the scaling value 0 no warning is shown.
    QTest::newRow("none, exactly 1 MiB") << 2 << qint64(0) << false;
    QTest::newRow("none, one byte more") << 2 << qint64(1) << true;
    QTest::newRow("preferred, one byte more") << 0 << qint64(1) << false;
}

void TestInspectorSections::imageSizeWarning()
{
    QFETCH(int, scaling);
    QFETCH(qint64, extra);
    QFETCH(bool, warned);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    const QString resources = Project::instance()->path(Project::ResourcesFolder);
    QDir().mkpath(resources + QStringLiteral("sl_images"));
    // The picture is encoded in memory so that its size is known before it is padded. With a PNG
    // of 100 bytes and extra at 1, the padding would be 1048576 + 1 - 100 = 1048477 bytes, and the
    // file ends up at 1048577.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    // Trailing bytes after the PNG end leave the picture readable.
    bytes.append(QByteArray(int(1048576 + extra - bytes.size()), '\0'));
    QVERIFY(TestSupport::writeFile(resources + QStringLiteral("sl_images/big.png"), bytes));

    DataCompImage data;
    // Key and scaling are set before the item is built, so the inspector finds them when the item
    // is handed to it.
    data.images()->normal()->setKey(QStringLiteral("sl_images/big.png"));
    data.images()->normal()->transformation().setImageScaling(scaling);
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    mEditor->scene()->addItem(item);
    InspectorCompImage inspector;
    inspector.setItem(item);
    // The test never shows the inspector, and isVisible() is false for children of a window that
    // is not shown. isHidden() tells whether the label itself was switched off.
    QCOMPARE(!inspector.sizeWarning()->isHidden(), warned);
    // This second warning depends on the scaling alone. The row with exactly 1 MiB therefore shows
    // this one and not the size warning.
    QCOMPARE(!inspector.noScalingWarning()->isHidden(), scaling == 2);
    // The text ends with the picture's dimensions, which shows that the padded file was still read
    // as a 10 by 10 image.
    if (warned)
        QVERIFY(inspector.sizeWarning()->text().endsWith(QStringLiteral("(10 x 10)")));
}

namespace {

// Drags a handle of the editor by the offset, left button held, as the user does. The scene
// finds items under the global position, so every event carries one.
void dragHandle(GradiantEditorWidget *editor, int index, const QPoint &offset, Qt::MouseButtons held = Qt::LeftButton)
{
    // In a graphics view the mouse events go to the viewport, and mapFromScene() gives positions
    // in its coordinates.
    QWidget *viewport = editor->viewport();
    const QPoint start = editor->mapFromScene(editor->editorScene()->handle(index)->centre());
    // With no button held, the press and the release are skipped and the moves alone are sent,
    // like a mouse passing over the handle.
    const Qt::MouseButton button = held & Qt::LeftButton ? Qt::LeftButton : Qt::NoButton;
    if (button != Qt::NoButton) {
        QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    }
    // The movement is split into four steps, since a real drag is a series of moves. An offset of
    // 200 gives 50, 100, 150 and 200, so the last move ends exactly at the full offset.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = start + offset * step / 4;
        // By Qt's convention a move event names no button as its cause. The held buttons go in the
        // next argument.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    if (button != Qt::NoButton) {
        // The held buttons of a release event describe the state afterwards, so the argument is
        // NoButton although the left button caused the event.
        QMouseEvent release(QEvent::MouseButtonRelease, start + offset, viewport->mapToGlobal(start + offset), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }
}

} // namespace

void TestInspectorSections::gradientHandlesStayWithinTheirRange()
{
    GradiantEditorWidget editor;
    // The size is fixed and small, so the drags of 200 pixels below are sure to pass the edges.
    editor.setFixedSize(60, 60);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    GradientProperties gradient;
    gradient.setStartPoint(QPointF(33, 33));
    gradient.setEndPoint(QPointF(67, 67));
    // Binding places the handles from the two points. Handle 0 moves the start point and handle 1
    // the end point, with coordinates from 0 to 100.
    editor.setGradient(&gradient);
    QSignalSpy changes(&editor, &GradiantEditorWidget::modified);

    // Without the button held nothing is written.
    dragHandle(&editor, 1, QPoint(10, 10), Qt::NoButton);
    // Guards against an editor that follows the pointer on movement alone.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(gradient.endPoint(), QPointF(67, 67));

    // As far down-right as it goes: the corner, and the other point as it was.
    dragHandle(&editor, 1, QPoint(200, 200));
    QVERIFY(changes.count() > 0);
    // The pointer went far outside the editor, yet the stored value stops at 100 and does not run
    // past the corner.
    QCOMPARE(gradient.endPoint(), QPointF(100, 100));
    QCOMPARE(gradient.startPoint(), QPointF(33, 33));

    // As far up-left as it goes.
    dragHandle(&editor, 0, QPoint(-200, -200));
    QCOMPARE(gradient.startPoint(), QPointF(0, 0));
    QCOMPARE(gradient.endPoint(), QPointF(100, 100));

    // Bound again, a point not dragged reads back unchanged whatever the other one does.
    gradient.setStartPoint(QPointF(17, 83));
    // Binding again is needed because the point was changed on the record directly, while its
    // handle still stood where the last drag had left it.
    editor.setGradient(&gradient);
    // Repeated, so that a small error per drag would add up. If the start point were computed
    // again from its handle's position in so small a widget, 17 and 83 might not come back
    // exactly.
    for (int step = 0; step < 5; ++step) {
        dragHandle(&editor, 1, QPoint(-7, -3));
        QCOMPARE(gradient.startPoint(), QPointF(17, 83));
    }
    // Only the range is checked, as the exact value depends on the scale between pixels and
    // gradient coordinates.
    QVERIFY(gradient.endPoint().x() >= 0 && gradient.endPoint().x() <= 100);
}

void TestInspectorSections::gradientControlFollowsTheCheckBox()
{
    GradientCtrl control(nullptr, true);
    // The control is shown because the checks below use isVisible(), which needs a window on
    // screen.
    control.show();
    GradientProperties gradient;
    gradient.setColor1(QColor(QStringLiteral("#5ba1f9")));
    gradient.setColor2(QColor(QStringLiteral("#226fdb")));
    gradient.setHasGradient(true);
    control.setGradient(&gradient);
    QVERIFY(control.editor()->isVisible());
    QVERIFY(control.secondColorButton()->isVisible());
    QSignalSpy changes(&control, &GradientCtrl::modified);
    control.gradientCheckBox()->click();
    QVERIFY(!gradient.hasGradient());
    QVERIFY(!control.editor()->isVisible());
    QVERIFY(!control.secondColorButton()->isVisible());
    QVERIFY(control.firstColorButton()->isVisible());
    QVERIFY(changes.count() >= 1);
    // With the gradient off, the style falls back to the first colour as a plain background. The
    // second colour is still stored but does not appear.
    QCOMPARE(gradient.css(), QStringLiteral("background-color:#5ba1f9;"));
    QCOMPARE(control.height(), 110);

    // An optional extra: if this variable names a folder, pictures of four inspectors are saved
    // there. The folder must exist, as saving an image does not create it.
    const QString shot = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shot.isEmpty()) {
        const std::unique_ptr<InspectorComponent> inspectors[] = {
            std::unique_ptr<InspectorComponent>(new InspectorCompColor),
            std::unique_ptr<InspectorComponent>(new InspectorCompMaps),
            std::unique_ptr<InspectorComponent>(new InspectorCompButton),
            std::unique_ptr<InspectorComponent>(new InspectorCompButtonV2)};
        // Names and inspectors are matched by position, so both arrays and the loop limit have to
        // change together.
        const char *names[] = {"color", "maps", "button", "buttonv2"};
        for (int each = 0; each < 4; ++each) {
            inspectors[each]->resize(300, inspectors[each]->sizeHint().height());
            inspectors[each]->show();
            QVERIFY(QTest::qWaitForWindowExposed(inspectors[each].get()));
            inspectors[each]->grab().save(shot + QStringLiteral("/inspector_%1.png").arg(QLatin1String(names[each])));
        }
    }
}

void TestInspectorSections::carouselInspectorControls()
{
    DataCompCarousel data;
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    mEditor->scene()->addItem(item);
    InspectorCompCarousel inspector;
    inspector.setItem(item);
    // Fetched from the item, because the inspector edits the item's record and not the local
    // object it was built from.
    auto *carousel = qobject_cast<DataCompCarousel *>(item->dataComponent());
    QVERIFY(carousel);

    // Unticking "Auto start" disables the delay.
    QVERIFY(inspector.autostartCheck()->isChecked());
    QVERIFY(inspector.delayCombo()->isEnabled());
    // The box starts ticked without the test setting it, so one click turns the automatic start
    // off.
    inspector.autostartCheck()->click();
    QVERIFY(!carousel->autostart());
    QVERIFY(!inspector.delayCombo()->isEnabled());

    // A ratio disables the height editor; "Constant height" enables it again.
    QCOMPARE(inspector.formatCombo()->currentIndex(), 0);
    QVERIFY(inspector.fixedHeightEdit()->isEnabled());
    const int square = inspector.formatCombo()->findData(QSize(1, 1));
    // Two things are checked at once: the entry exists, as findData() gives -1 when nothing
    // matches, and it lies beyond the first two entries. Index 0 is the constant height used
    // below.
    QVERIFY(square > 1);
    inspector.formatCombo()->setCurrentIndex(square);
    // The index is set first and the signal sent afterwards, because setting it from code does not
    // count as a choice by the user.
    emit inspector.formatCombo()->activated(square);
    QVERIFY(carousel->ratioMode());
    QCOMPARE(carousel->ratio(), QSize(1, 1));
    QVERIFY(!inspector.fixedHeightEdit()->isEnabled());
    inspector.formatCombo()->setCurrentIndex(0);
    emit inspector.formatCombo()->activated(0);
    QVERIFY(!carousel->ratioMode());
    QVERIFY(inspector.fixedHeightEdit()->isEnabled());

    // The scaling warnings follow the scaling choice.
    inspector.scalingCombo()->setCurrentIndex(2);
    emit inspector.scalingCombo()->activated(2);
    QVERIFY(!inspector.noScalingWarning()->isHidden());
    QVERIFY(inspector.doubleScalingWarning()->isHidden());
    // grab() can render a widget that was never shown, so the size has to be given here. The
    // picture goes to the system's temporary folder under a fixed name.
    inspector.resize(320, 640);
    QVERIFY(inspector.grab().save(QDir::temp().filePath(QStringLiteral("sl_inspector_carousel.png"))));
}

void TestInspectorSections::carouselPhotoSettingsLeaveItsAlbumAsItIs_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("format") << QStringLiteral("format");
    QTest::newRow("display mode") << QStringLiteral("display mode");
}

// The carousel's format and display mode shape its album's photos: the photos' own units follow
// them, so the album, shared by every component that shows it, is left as it is, even while its
// file cannot be written, and the change is taken without a word.
void TestInspectorSections::carouselPhotoSettingsLeaveItsAlbumAsItIs()
{
    QFETCH(QString, setting);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(Project().saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    struct Closer { ~Closer() { Project::instance()->closeProject(); } } closer;
    const QString key = QStringLiteral("p_album_sea");
    GalleryObject album;
    album.appendImage(new ImageGallery(QStringLiteral("sea.jpg")));
    // The album is stored while its file can still be written. Its bytes are then read as the
    // reference for the comparison at the end.
    QVERIFY(album.save(key, Project::instance()));
    const QString albumFile = GalleryObject::galleryFilePath(key, Project::instance());
    const QByteArray stored = TestSupport::readFile(albumFile);

    DataCompCarousel data;
    // The album key is set before the item is built, so the carousel in the scene already shows
    // this album.
    data.gallery()->setKey(key);
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    mEditor->scene()->addItem(item);
    InspectorCompCarousel inspector;
    inspector.setItem(item);
    auto *carousel = qobject_cast<DataCompCarousel *>(item->dataComponent());
    QVERIFY(carousel);
    // Remembered before any change, both to choose a different mode below and to see whether it
    // changed.
    const int cover = carousel->coverMode();
    QStringList boxes;
    // Collects the text of the message boxes and answers Ok, so that an unexpected box shows up in
    // the final comparison and does not block the run.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        return int(QMessageBox::Ok);
    });
    // Removes the hook on every way out. It is declared after the list the hook writes to, so the
    // hook is gone before the list is.
    struct Unhook { ~Unhook() { DialogBase::setTestAnswerer({}); } } unhook;
    {
        // The file stays read-only inside these braces alone. It is released before the checks
        // below and before the temporary folder is deleted.
        ReadOnlyFile readOnly(albumFile);
        // If the protection did not take hold, the test would prove nothing about a file that
        // cannot be written, so it stops here.
        QVERIFY2(readOnly.holds(), "the album could not be made read-only");
        if (setting == QLatin1String("format")) {
            const int square = inspector.formatCombo()->findData(QSize(1, 1));
            inspector.formatCombo()->setCurrentIndex(square);
            emit inspector.formatCombo()->activated(square);
        } else {
            // Picks a mode that surely differs from the current one: 0 becomes 1, and other values
            // become 0.
            const int other = inspector.displayModeCombo()->findData(cover == 0 ? 1 : 0);
            inspector.displayModeCombo()->setCurrentIndex(other);
            emit inspector.displayModeCombo()->activated(other);
        }
    }
    QCOMPARE(boxes, QStringList());
    // Each setting changes its own property and leaves the other alone: the format row switches
    // the ratio mode on and keeps the cover mode, the display mode row does the reverse.
    QCOMPARE(carousel->ratioMode(), setting == QLatin1String("format"));
    QCOMPARE(carousel->coverMode() != cover, setting != QLatin1String("format"));
    QCOMPARE(TestSupport::readFile(albumFile), stored);
}

void TestInspectorSections::gridInspectorRoundsColumnCounts_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // The values shown are divisors of 12. A count in between goes up to the next one, as 5 to 6
    // and 7 to 12, and 20 is brought down to 12. Zero and negative counts give 3, and 4 is kept as
    // it is.
    QTest::newRow("5 becomes 6") << 5 << 6;
    QTest::newRow("0 becomes 3") << 0 << 3;
    QTest::newRow("-1 becomes 3") << -1 << 3;
    QTest::newRow("7 becomes 12") << 7 << 12;
    QTest::newRow("20 becomes 12") << 20 << 12;
    QTest::newRow("4 stays") << 4 << 4;
}

void TestInspectorSections::gridInspectorRoundsColumnCounts()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    DataCompGallery data;
    // The same count is stored for the four screen sizes, so one expected value serves for the
    // whole loop below.
    data.columnCountProperty()->setAll({stored, stored, stored, stored}, false);
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    mEditor->scene()->addItem(item);
    InspectorCompGallery inspector;
    inspector.setItem(item);
    auto *grid = qobject_cast<DataCompGallery *>(item->dataComponent());
    QVERIFY(grid);
    // Read from the record and not from a control. No choice was made by the user, so loading the
    // item is enough for the stored counts to be rounded.
    for (int screen = 0; screen <= 3; ++screen)
        QCOMPARE(grid->columnCountProperty()->value(screen, 0), shown);
    // One row is enough for the picture, as the file name is fixed and each further row would
    // overwrite it.
    if (stored == 5) {
        inspector.resize(320, 480);
        QVERIFY(inspector.grab().save(QDir::temp().filePath(QStringLiteral("sl_inspector_gallery.png"))));
    }
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestInspectorSections)
#include "tst_inspectorsections.moc"
