#include "src/common/BasicControls/ComboBox.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Menu/DataCompMenu.h"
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
#include "src/Components/Image/DataCompImage.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/AnimationWidget.h"
#include "src/FramePageEditor/Inspector/BoxModelTools.h"
#include "src/FramePageEditor/Inspector/InspectorWidgetAnimation.h"
#include "src/FramePageEditor/Inspector/InspectorWidgetCssCustom.h"
#include "src/FramePageEditor/Inspector/ParallaxGroup.h"
#include "src/FramePageEditor/Inspector/ParallaxWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QValidator>
#include <QGroupBox>
#include <QtTest>

class ItemCompProbe : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
};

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
    void boxModelRecordsOfData();

private:
    ItemContainer *addContainer(int intensity);
    ItemComponent *addComponent();
    void select(const QList<QGraphicsItem *> &items);

    PageLayoutEditor *mEditor = nullptr;
};

void TestInspectorSections::init()
{
    mEditor = new PageLayoutEditor;
}

void TestInspectorSections::cleanup()
{
    delete mEditor;
    mEditor = nullptr;
}

ItemContainer *TestInspectorSections::addContainer(int intensity)
{
    DataContainer data;
    data.containerData()->parallax()->setIntensity(intensity);
    auto *item = qobject_cast<ItemContainer *>(data.buildItem());
    mEditor->scene()->addItem(item);
    return item;
}

ItemComponent *TestInspectorSections::addComponent()
{
    DataCompProbe data;
    auto *item = qobject_cast<ItemComponent *>(data.buildItem());
    mEditor->scene()->addItem(item);
    return item;
}

void TestInspectorSections::select(const QList<QGraphicsItem *> &items)
{
    mEditor->scene()->clearSelection();
    for (QGraphicsItem *item : items)
        item->setSelected(true);
}

void TestInspectorSections::parallaxShowsCommonOrMixedIntensity()
{
    ItemContainer *first = addContainer(50);
    ItemContainer *second = addContainer(50);
    ParallaxWidget widget(nullptr, mEditor);

    select({first, second});
    QVERIFY(widget.loadSelection());
    QCOMPARE(widget.comboBox()->currentData().toInt(), 50);
    QVERIFY(!widget.comboBox()->isMixedValues());
    // Two containers: no preview.
    QVERIFY(widget.preview()->isHidden());

    second->containerData()->parallax()->setIntensity(20);
    QVERIFY(widget.loadSelection());
    QVERIFY(widget.comboBox()->isMixedValues());
    QCOMPARE(first->containerData()->parallax()->intensity(), 50);
    QCOMPARE(second->containerData()->parallax()->intensity(), 20);
}

void TestInspectorSections::parallaxChoiceAppliesToEverySelectedContainer()
{
    ItemContainer *first = addContainer(100);
    ItemContainer *second = addContainer(80);
    ParallaxGroup group(nullptr, mEditor);
    QSignalSpy modified(&group, &ParallaxGroup::modified);
    select({first, second});
    group.refresh();

    const int fast = group.parallaxWidget()->comboBox()->findData(20);
    group.parallaxWidget()->onIntensityChange(fast);
    QCOMPARE(first->containerData()->parallax()->intensity(), 20);
    QCOMPARE(second->containerData()->parallax()->intensity(), 20);
    QCOMPARE(modified.count(), 1);
}

void TestInspectorSections::parallaxNeedsACoveringImage_data()
{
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
    background->setEnabled(true);
    background->setType(type);
    background->setDisplayMode(displayMode);
    background->image()->setKey(QStringLiteral("images/sky.jpg"));

    // The preview shows the image of the open project's resources.
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(Project().saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    struct Closer { ~Closer() { Project::instance()->closeProject(); } } closer;

    ParallaxGroup group(nullptr, mEditor);
    select({container});
    group.refresh();
    QVERIFY(!group.isHidden());
    ParallaxWidget *widget = group.parallaxWidget();
    QCOMPARE(widget->isParallaxPossible(), possible);
    QCOMPARE(widget->isHidden(), !possible);
    QCOMPARE(group.notActiveLabel()->isHidden(), possible);
    QCOMPARE(widget->preview()->isHidden(), !possible);
    if (possible) {
        QVERIFY(widget->previewPath().endsWith(QStringLiteral("images/sky.jpg")));
        QCOMPARE(widget->infoLabel()->text(), QStringLiteral("Parallax use the bg image"));
        QVERIFY(widget->preview()->isEnabled());
    }
}

void TestInspectorSections::parallaxWithNothingSelected()
{
    addContainer(50);
    ParallaxGroup group(nullptr, mEditor);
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
    select({container, component});
    group.refresh();
    QVERIFY(group.isHidden());
}

void TestInspectorSections::cssSectionEditsTheFirstSelectedElement()
{
    ItemComponent *component = addComponent();
    component->dataComponent()->cssCustom()->setClasses(QStringLiteral("hero"));
    ItemContainer *container = addContainer(100);
    container->containerData()->cssCustom()->setClasses(QStringLiteral("boxed"));

    InspectorWidgetCssCustom section(nullptr, mEditor);
    QSignalSpy low(&section, &InspectorWidgetCssCustom::modifiedLowPriority);
    QVERIFY(!section.loadSelection());

    select({component});
    QVERIFY(section.loadSelection());
    QCOMPARE(section.lineEdit()->text(), QStringLiteral("hero"));
    QTest::keyClicks(section.lineEdit(), QStringLiteral(" wide"));
    QCOMPARE(component->dataComponent()->cssCustom()->classes(), QStringLiteral("hero wide"));
    QVERIFY(low.count() > 0);

    select({container});
    QVERIFY(section.loadSelection());
    QCOMPARE(section.lineEdit()->text(), QStringLiteral("boxed"));

    // A sub-container bloc edits its inner container's classes.
    DataBlocContainer blocData;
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
    QCOMPARE(section.lineEdit()->validator()->validate(text, position) == QValidator::Acceptable, accepted);
}

void TestInspectorSections::animationSectionEditsTheComponent()
{
    // Only images and texts carry an entrance animation.
    DataCompImage image;
    auto *component = qobject_cast<ItemComponent *>(image.buildItem());
    mEditor->scene()->addItem(component);
    ItemContainer *container = addContainer(100);
    InspectorWidgetAnimation section(nullptr, mEditor);
    QSignalSpy modified(&section, &InspectorWidgetAnimation::modified);

    select({container});
    QVERIFY(!section.loadSelection());

    select({component});
    QVERIFY(section.loadSelection());
    AnimationProperty *animation = component->dataComponent()->animation();
    QCOMPARE(section.animationWidget()->animation(), animation);
    QGroupBox *box = section.animationWidget()->groupBox();
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    QVERIFY(animation->isEnabled());
    QCOMPARE(animation->name(), QStringLiteral("fadeIn"));
    QCOMPARE(modified.count(), 1);
}

void TestInspectorSections::boxModelRecordsOfItems()
{
    ItemContainer *container = addContainer(50);
    DataContainer_nr *record = container->containerData();
    // The outer margin of a container is the record saved as its "internal_margin".
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::ExternalMargin), record->internalMargin());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::Background), record->background());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::BackgroundFluid), record->backgroundFluid());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::Border), record->border());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::Parallax), record->parallax());
    QCOMPARE(BoxModelTools::propertyOfItem(container, BoxModelTools::CssCustom), record->cssCustom());
    QVERIFY(!BoxModelTools::propertyOfItem(container, BoxModelTools::InternalMargin));
    QVERIFY(!BoxModelTools::propertyOfItem(container, BoxModelTools::VerticalAlign));

    DataRow rowData;
    auto *row = qobject_cast<ItemGeneric *>(rowData.buildItem());
    QVERIFY(row);
    mEditor->scene()->addItem(row);
    QVERIFY(!BoxModelTools::hasProperty(BoxModelTools::ExternalMargin, row));
    auto *rowPart = qobject_cast<DataGeneric_nr *>(row->data());
    QVERIFY(rowPart);
    QCOMPARE(BoxModelTools::propertyOfItem(row, BoxModelTools::CssCustom), rowPart->cssCustom());

    ItemComponent *component = addComponent();
    QCOMPARE(BoxModelTools::propertyOfItem(component, BoxModelTools::CssCustom),
             component->dataComponent()->cssCustom());
    QVERIFY(!BoxModelTools::propertyOfItem(component, BoxModelTools::Parallax));
    QVERIFY(!BoxModelTools::propertyOfItem(component, BoxModelTools::Border));

    // Shown only when every selected item has the kind.
    QCOMPARE(BoxModelTools::propertiesOfItems({container, component}, BoxModelTools::Border).size(), 1);
    QCOMPARE(BoxModelTools::propertiesOfItems({container, component}, BoxModelTools::CssCustom).size(), 2);
    QVERIFY(!BoxModelTools::propertyOfItem(nullptr, BoxModelTools::CssCustom));
}

void TestInspectorSections::boxModelRecordsOfData()
{
    DataCompShop shop;
    DataCompMenu menu;
    DataCompContactForm form;
    // A shop fills its column.
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::VerticalAlign, &shop));
    QCOMPARE(BoxModelTools::propertyOfData(BoxModelTools::VerticalAlign, &menu), menu.verticalAlign());
    QCOMPARE(BoxModelTools::propertyOfData(BoxModelTools::VerticalAlign, &form), form.verticalAlign());
    QCOMPARE(BoxModelTools::propertyOfData(BoxModelTools::ExternalMargin, &form), form.externalMargin());
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::ExternalMargin, &menu));
    QCOMPARE(BoxModelTools::propertyOfData(BoxModelTools::CssCustom, &shop), shop.cssCustom());
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::Animation, &form));
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::Background, &form));
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::CssCustom, nullptr));
    DataContainer container;
    QVERIFY(!BoxModelTools::propertyOfData(BoxModelTools::CssCustom, &container));
}

QTEST_MAIN(TestInspectorSections)
#include "tst_inspectorsections.moc"
