#include "src/Core/Project/Project.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"

#include <QComboBox>
#include <QIntValidator>
#include <QtTest>

#include <memory>

class TestWebFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void familyComboListsSafeFontsThenWebFonts();
    void familyComboWithoutWebFontsHasNoSeparator();
    void sizeComboOffersPresetsAndRefusesOutOfRange_data();
    void sizeComboOffersPresetsAndRefusesOutOfRange();

private:
    std::unique_ptr<QTemporaryDir> mScratch;
};

void TestWebFonts::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestWebFonts::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
}

void TestWebFonts::cleanup()
{
    Project::instance()->closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mScratch.reset();
}

void TestWebFonts::familyComboListsSafeFontsThenWebFonts()
{
    auto *font = new WebFont;
    font->setName(QStringLiteral("Roboto"));
    WebFontManager::instance()->addFont(font);

    QComboBox combo;
    combo.addItem(QStringLiteral("kept"));
    WebFontManager::fillFontFamilyCombo(&combo);

    // The kept item, ten safe fonts, a separator, "Open Sans" (the new project's) and "Roboto".
    QCOMPARE(combo.count(), 14);
    QCOMPARE(combo.itemText(0), QStringLiteral("kept"));
    QCOMPARE(combo.itemText(1), QStringLiteral("Arial"));
    QCOMPARE(combo.itemData(1).toString(), QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"));
    QCOMPARE(combo.itemText(10), QStringLiteral("Verdana"));
    QVERIFY(combo.itemText(11).isEmpty());
    QCOMPARE(combo.itemData(11, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    QCOMPARE(combo.itemText(12), QStringLiteral("Open Sans"));
    QCOMPARE(combo.itemData(12).toString(),
             QStringLiteral("Open Sans, Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"));
    QCOMPARE(combo.itemText(13), QStringLiteral("Roboto"));
}

void TestWebFonts::familyComboWithoutWebFontsHasNoSeparator()
{
    WebFontManager *manager = WebFontManager::instance();
    for (WebFont *font : manager->fonts()) {
        manager->removeFont(font);
        delete font;
    }

    QComboBox combo;
    WebFontManager::fillFontFamilyCombo(&combo);
    QCOMPARE(combo.count(), 10);
    for (int i = 0; i < combo.count(); ++i)
        QVERIFY(!combo.itemText(i).isEmpty());
}

void TestWebFonts::sizeComboOffersPresetsAndRefusesOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("smallest") << "6" << true;
    QTest::newRow("not a preset") << "33" << true;
    QTest::newRow("largest") << "176" << true;
    QTest::newRow("above") << "177" << false;
    QTest::newRow("text") << "big" << false;
}

void TestWebFonts::sizeComboOffersPresetsAndRefusesOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    QComboBox combo;
    combo.addItem(QStringLiteral("dropped"));
    WebFontManager::fillFontSizeCombo(&combo);

    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
        QCOMPARE(combo.itemData(i).toInt(), combo.itemText(i).toInt());
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), QStringLiteral("8 10 12 14 16 18 20 25 30 40 50"));
    QVERIFY(combo.isEditable());
    QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);

    int position = 0;
    QVERIFY(combo.validator());
    QCOMPARE(combo.validator()->validate(typed, position) == QValidator::Acceptable, accepted);
}

QTEST_MAIN(TestWebFonts)
#include "tst_webfonts.moc"
