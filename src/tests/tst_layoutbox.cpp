/*
 * Tests how a selection of containers is turned into one layout mode, how the inspector section
 * shows and changes that mode, and how the preview paints it. The tests work on containers built
 * in memory by one helper, so no project or page is opened. Mode 0 is the normal box, 1 the box
 * extended to full width, 2 only the background extended; containers that disagree give mode 0
 * plus a mixed flag. The table-driven tests run once for each row of their data function. The
 * containers are declared before the widgets that point at them, so they outlive them.
 */
#include "ComboChoice.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/FramePageEditor/Inspector/BackgroundLayoutPreviewWidget.h"
#include "src/FramePageEditor/Inspector/InspectorAdvanced.h"
#include "src/FramePageEditor/Inspector/LayoutBgComputer.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A container's screen-independent part: fluid or not, with its full-width background.
std::unique_ptr<DataContainer_nr> container(bool fluid, int backgroundType = ComponentBackground::NoBackground,
                                            bool backgroundEnabled = false)
{
    auto part = std::make_unique<DataContainer_nr>();
    part->bootstrapProperties().setFluid(fluid);
    part->backgroundFluid()->setType(backgroundType);
    part->backgroundFluid()->setEnabled(backgroundEnabled);
    return part;
}

// Converting to RGB32 gives a fixed opaque pixel format, so the colour checks do not depend on the
// format in which the platform returns the grab.
QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestLayoutBox : public QObject
{
    Q_OBJECT

private slots:
    void computedMode_data();
    void computedMode();
    void mixedContainersShowTheMixedMark();
    void choosingALayout_data();
    void choosingALayout();
    void previewOfEachMode_data();
    void previewOfEachMode();
};

void TestLayoutBox::computedMode_data()
{
    QTest::addColumn<QList<bool>>("fluid");
    QTest::addColumn<QList<bool>>("colour");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("normal") << QList<bool>{false} << QList<bool>{false} << 0 << false;
    // Fluid takes precedence: with a background set as well, the mode is 1 and not 2.
    QTest::newRow("fluid with background set") << QList<bool>{true} << QList<bool>{true} << 1 << false;
    QTest::newRow("background extended") << QList<bool>{false, false} << QList<bool>{true, true} << 2 << false;
    QTest::newRow("fluid differs") << QList<bool>{true, false} << QList<bool>{false, false} << 0 << true;
    QTest::newRow("background differs") << QList<bool>{false, false} << QList<bool>{true, false} << 0 << true;
    // An empty selection counts as mixed, with mode 0, so there is no separate value for "nothing
    // selected".
    QTest::newRow("no container") << QList<bool>{} << QList<bool>{} << 0 << true;
}

void TestLayoutBox::computedMode()
{
    QFETCH(QList<bool>, fluid);
    QFETCH(QList<bool>, colour);
    QFETCH(int, mode);
    QFETCH(bool, mixed);
    // The vector keeps the containers alive while the list holds plain pointers to them; the
    // computer is given the address of that list.
    std::vector<std::unique_ptr<DataContainer_nr>> owned;
    QList<DataContainer_nr *> list;
    for (int i = 0; i < fluid.size(); ++i) {
        // A true colour sets both the background type and its enabled flag, because a colour type
        // that is left disabled does not extend the background.
        owned.push_back(container(fluid.at(i), colour.at(i) ? ComponentBackground::ColorBackground
                                                            : ComponentBackground::NoBackground,
                                  colour.at(i)));
        list << owned.back().get();
    }
    LayoutBgComputer computer;
    computer.compute(&list);
    QCOMPARE(computer.mode(), mode);
    QCOMPARE(computer.mixed, mixed);
    // The same address must come back: the computer refers to the caller's list rather than to a
    // list of its own.
    QVERIFY(computer.containers == &list);
}

void TestLayoutBox::mixedContainersShowTheMixedMark()
{
    auto fluid = container(true);
    auto normal = container(false);
    InspectorAdvanced section(nullptr, nullptr);
    section.resize(300, 200);
    QVERIFY(section.setContainers({fluid.get(), normal.get()}));

    QVERIFY(section.layoutChoice()->isMixedValues());
    QCOMPARE(section.layoutChoice()->currentData().toInt(), 0);
    QCOMPARE(section.layoutChoice()->currentText(), QStringLiteral("Layout Box normal"));
    QVERIFY(section.descriptionLabel()->text().isEmpty());
    QVERIFY(section.preview()->computer().mixed);
    QCOMPARE(section.preview()->size(), QSize(120, 60));
    const QImage preview = grabbed(section.preview());
    // The centre and two points near opposite corners of the 120 by 60 preview; with all three
    // white, neither a box nor a band is painted there for a mixed selection.
    for (const QPoint &point : {QPoint(60, 30), QPoint(5, 5), QPoint(114, 54)})
        QCOMPARE(QColor(preview.pixel(point)), QColor(Qt::white));
    // Nothing was changed by showing the selection.
    QVERIFY(fluid->bootstrapProperties().isFluid());
    QVERIFY(!normal->bootstrapProperties().isFluid());
}

void TestLayoutBox::choosingALayout_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("typeBefore");
    QTest::addColumn<bool>("fluidAfter");
    QTest::addColumn<bool>("enabledAfter");
    QTest::addColumn<int>("typeAfter");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("previewMode");
    // Choosing code 2 with type 0 also raises the type to 1, since there would be nothing to
    // extend otherwise. A type that is already set stays, as 2 does in the next row.
    QTest::newRow("bg extended, no background") << 2 << 0 << false << true << 1
                                                << QStringLiteral("Description layout Background extended") << 2;
    // An image type without an image file does not count as a set background.
    QTest::newRow("bg extended, image kept") << 2 << 2 << false << true << 2
                                             << QStringLiteral("Description layout Background extended") << 0;
    QTest::newRow("box extended") << 1 << 1 << true << false << 1 << QStringLiteral("Description layout Box extended")
                                  << 1;
    // Going back to normal clears both flags but keeps type 2, so the earlier kind of background
    // is not lost.
    QTest::newRow("box normal") << 0 << 2 << false << false << 2 << QStringLiteral("Description layout Box normal")
                                << 0;
}

void TestLayoutBox::choosingALayout()
{
    QFETCH(int, code);
    QFETCH(int, typeBefore);
    QFETCH(bool, fluidAfter);
    QFETCH(bool, enabledAfter);
    QFETCH(int, typeAfter);
    QFETCH(QString, description);
    QFETCH(int, previewMode);
    // Start mixed so that every choice is a change; a mixed selection shows "Layout Box
    // normal", so that choosing it takes the item already shown.
    auto first = container(code != 1, typeBefore, code == 1);
    // The two containers always differ in both flags. For code 1 the first is normal with its
    // background enabled and the second fluid without; for codes 0 and 2 it is the other way
    // round.
    auto second = container(code == 1, typeBefore, code != 1);
    InspectorAdvanced section(nullptr, nullptr);
    section.setContainers({first.get(), second.get()});
    QVERIFY(section.layoutChoice()->isMixedValues());
    QCOMPARE(section.layoutChoice()->currentIndex(), 0);
    section.show();
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    // The spies start after the containers are set, so the single signal expected from each comes
    // from the choice alone.
    QSignalSpy typeChanges(&section, &InspectorAdvanced::typeLayoutBackgroundChange);
    QSignalSpy modified(&section, &InspectorAdvanced::modified);

    const int index = section.layoutChoice()->findData(code);
    QVERIFY(index >= 0);
    chooseInCombo(section.layoutChoice(), index);
    // A check that fails inside the helper returns only from the helper, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;

    QVERIFY(!section.layoutChoice()->isMixedValues());
    for (DataContainer_nr *part : {first.get(), second.get()}) {
        QCOMPARE(part->bootstrapProperties().isFluid(), fluidAfter);
        QCOMPARE(part->backgroundFluid()->isEnabled(), enabledAfter);
        QCOMPARE(part->backgroundFluid()->type(), typeAfter);
    }
    QCOMPARE(section.descriptionLabel()->text(), description);
    QCOMPARE(typeChanges.size(), 1);
    QCOMPARE(typeChanges.first().first().toInt(), code);
    QCOMPARE(modified.size(), 1);
    // The preview follows the change it was told about.
    QCOMPARE(section.preview()->computer().mode(), previewMode);
}

void TestLayoutBox::previewOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("box normal") << 0;
    QTest::newRow("box extended") << 1;
    QTest::newRow("background extended") << 2;
}

void TestLayoutBox::previewOfEachMode()
{
    QFETCH(int, mode);
    // The type is a colour in all three modes; only the fluid flag (mode 1) or the enabled flag
    // (mode 2) makes the difference.
    auto part = container(mode == 1, ComponentBackground::ColorBackground, mode == 2);
    QList<DataContainer_nr *> list{part.get()};
    BackgroundLayoutPreviewWidget preview(nullptr, &list);
    preview.setFixedSize(120, 60);
    preview.recompute();
    QCOMPARE(preview.computer().mode(), mode);
    const QImage image = grabbed(&preview);

    const QColor boxColour(QStringLiteral("#AD5615"));
    // F is 2..117, B 5..114; the normal box leaves 16 px of B's 110 on each side.
    const int y = 30;
    // Accepts the outline one pixel to either side, so that rounding or pen placement does not
    // decide the result.
    auto outlinedNear = [&](int x) {
        return QColor(image.pixel(x - 1, y)) == boxColour || QColor(image.pixel(x, y)) == boxColour
            || QColor(image.pixel(x + 1, y)) == boxColour;
    };
    const bool outlineAtFullWidth = outlinedNear(5);
    // 21 is B's left edge at 5 plus the 16 pixels that the normal box leaves free.
    const bool outlineAtNormalWidth = outlinedNear(21);
    QCOMPARE(outlineAtFullWidth, mode == 1);
    QCOMPARE(outlineAtNormalWidth, mode != 1);
    // The band over the full width only when the background is extended.
    const QColor outside(image.pixel(10, y));
    // x = 10 lies between the two possible outlines at 5 and 21: outside the normal box, but
    // inside the extended one. It is light grey only in mode 2 and #f7f7f7 in the other two.
    QCOMPARE(outside == QColor(Qt::lightGray), mode == 2);
    QCOMPARE(outside == QColor(QStringLiteral("#f7f7f7")), mode != 2);
}

QTEST_MAIN(TestLayoutBox)
#include "tst_layoutbox.moc"
