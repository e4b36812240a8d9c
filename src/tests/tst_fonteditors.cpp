#include "src/Components/Text/FontManagerWidget.h"
#include "src/Components/Text/StyleManagerWidget.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/StyleEditorWidget.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

#include <memory>

using InspectorControls::SpinBox;

namespace {

// Answers the message boxes with Ok and keeps their texts.
struct BoxTexts
{
    BoxTexts()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            texts << (box ? box->text() : QString::fromLatin1(dialog.metaObject()->className()));
            return int(QMessageBox::Ok);
        });
    }
    ~BoxTexts() { DialogBase::setTestAnswerer({}); }
    QStringList texts;
};

template <typename T>
T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// Saves a picture of the dialog where SL_GRAB_DIR says, for a look by eye.
void grab(QWidget *dialog, const QString &name)
{
    const QString folder = qEnvironmentVariable("SL_GRAB_DIR");
    if (folder.isEmpty())
        return;
    dialog->show();
    QCoreApplication::processEvents();
    dialog->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestFontEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultChoicesAreStoredUnset();
    void styleShownAndStoredBack();
    void nameOfAnotherStyleIsRefused_data();
    void nameOfAnotherStyleIsRefused();
    void oneAlignmentAtMost();
    void typedFamilyTakesTheCatalogueSpelling();
    void typedNameSuggestsCatalogueFamilies();
    void verdicts_data();
    void verdicts();
    void subsetsChosen_data();
    void subsetsChosen();
    void unwrittenStylesAndFontsSaySo();

private:
    std::unique_ptr<QTemporaryDir> mScratch;
};

void TestFontEditors::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("webfonts_three_families.json"))));
}

void TestFontEditors::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
}

void TestFontEditors::cleanup()
{
    Project::instance()->closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mScratch.reset();
}

void TestFontEditors::defaultChoicesAreStoredUnset()
{
    TextStyle style;
    style.setFont(QStringLiteral("Open Sans"), 1);
    style.setFontSize(QStringLiteral("20"));
    style.setColor(Qt::red);
    StyleEditorWidget editor(nullptr, &style);
    grab(&editor, QStringLiteral("style_editor"));
    editor.findChild<QLineEdit *>(QStringLiteral("leStyleName"))->setText(QStringLiteral("Fresh"));
    auto *family = child<QComboBox>(&editor, QStringLiteral("cbFontFamily"));
    auto *size = child<QComboBox>(&editor, QStringLiteral("cbFontSize"));
    QCOMPARE(family->currentText(), QStringLiteral("Open Sans"));
    QCOMPARE(size->currentText(), QStringLiteral("20"));
    family->setCurrentText(QStringLiteral("Arial"));
    size->setCurrentIndex(size->findText(QStringLiteral("14")));
    editor.findChild<ColorPickerButton *>()->setColor(QColor(QStringLiteral("#000000")));
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    const TextStyle *edited = editor.editedStyle();
    QCOMPARE(edited->name(), QStringLiteral("Fresh"));
    QCOMPARE(edited->styleId(), style.styleId());
    QCOMPARE(edited->toCss(true), QLatin1Char('.') + style.styleId() + QStringLiteral("\n{\n}\n"));
    QCOMPARE(edited->fontType(), 0);
    // The given style is left alone.
    QCOMPARE(style.fontSize(), QStringLiteral("20"));

    // A new style left at the size it shows keeps it as typed.
    TextStyle fresh;
    StyleEditorWidget second(nullptr, &fresh);
    child<QLineEdit>(&second, QStringLiteral("leStyleName"))->setText(QStringLiteral("Second"));
    QCOMPARE(child<QComboBox>(&second, QStringLiteral("cbFontSize"))->currentIndex(), -1);
    second.accept();
    QCOMPARE(second.editedStyle()->toCss(false).count(QStringLiteral("font-size: 14px;")), 1);
}

void TestFontEditors::styleShownAndStoredBack()
{
    TextStyle style;
    style.setName(QStringLiteral("Quote"));
    style.setFont(QStringLiteral("Open Sans"), 1);
    style.setFontSize(QStringLiteral("33"));
    style.setItalic(true);
    style.setAlign(3);
    style.setLineHeight(180);
    StyleEditorWidget editor(nullptr, &style);
    QCOMPARE(child<QComboBox>(&editor, QStringLiteral("cbFontSize"))->currentText(), QStringLiteral("33"));
    QCOMPARE(child<SpinBox>(&editor, QStringLiteral("spLineHeight"))->value(), 180);
    QVERIFY(child<QToolButton>(&editor, QStringLiteral("pbItalic"))->isChecked());
    QVERIFY(child<QToolButton>(&editor, QStringLiteral("pbAR"))->isChecked());

    // A size typed over a chosen item is the typed one.
    auto *size = child<QComboBox>(&editor, QStringLiteral("cbFontSize"));
    size->setCurrentIndex(size->findText(QStringLiteral("20")));
    size->setEditText(QStringLiteral("27"));
    child<QToolButton>(&editor, QStringLiteral("pbUnderline"))->setChecked(true);
    editor.accept();
    const TextStyle *edited = editor.editedStyle();
    QCOMPARE(edited->toCss(true).split(QLatin1Char('\n')).mid(2, 6),
             QStringList({"\tfont-family: Open Sans, Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif;",
                          "\tfont-size: 27px;", "\tfont-style: italic;", "\ttext-decoration: underline;",
                          "\ttext-align: right;", "\tline-height: 180%;"}));
    QCOMPARE(edited->fontType(), 1);
}

void TestFontEditors::nameOfAnotherStyleIsRefused_data()
{
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("another style's name") << 1 << "TITLE" << false;
    QTest::newRow("own name in other case") << 0 << "title" << true;
    QTest::newRow("free name") << 1 << "Heading two" << true;
    QTest::newRow("blank name") << 1 << "" << false;
}

void TestFontEditors::nameOfAnotherStyleIsRefused()
{
    QFETCH(int, edited);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    TextStyle *style = TextStyleManager::instance()->styles().at(edited);
    StyleEditorWidget editor(nullptr, style);
    child<QLineEdit>(&editor, QStringLiteral("leStyleName"))->setText(typed);
    BoxTexts boxes;
    editor.accept();
    QCOMPARE(editor.result() == QDialog::Accepted, accepted);
    if (accepted) {
        QCOMPARE(editor.editedStyle()->name(), typed);
        QVERIFY(boxes.texts.isEmpty());
    } else if (!typed.isEmpty()) {
        QCOMPARE(boxes.texts,
                 QStringList({QCoreApplication::translate("StyleManagerWidget", "Style name already exists !")}));
    }
}

void TestFontEditors::oneAlignmentAtMost()
{
    TextStyle style;
    style.setName(QStringLiteral("Aligned"));
    style.setAlign(1);
    StyleEditorWidget editor(nullptr, &style);
    auto *left = child<QToolButton>(&editor, QStringLiteral("pbAL"));
    auto *center = child<QToolButton>(&editor, QStringLiteral("pbAC"));
    QVERIFY(left->isChecked());
    center->click();
    QVERIFY(center->isChecked());
    QVERIFY(!left->isChecked());
    center->click();
    editor.accept();
    QCOMPARE(editor.editedStyle()->align(), 0);
}

void TestFontEditors::typedFamilyTakesTheCatalogueSpelling()
{
    WebFontManager *manager = WebFontManager::instance();
    WebFont *openSans = manager->fontByName(QStringLiteral("Open Sans"));
    manager->removeFont(openSans);
    delete openSans;

    WebFont font;
    WebFontEditorWidget editor(nullptr, &font, true);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Add Webfont"));
    auto *name = editor.findChild<QLineEdit *>();
    QTest::keyClicks(name, QStringLiteral("open sans"));
    const QList<QLabel *> labels = editor.findChildren<QLabel *>();
    const auto shows = [&labels](const QString &text) {
        return std::any_of(labels.begin(), labels.end(), [&text](const QLabel *label) { return label->text() == text; });
    };
    QVERIFY(shows(QStringLiteral("Google Font name OK")));
    grab(&editor, QStringLiteral("webfont_editor"));
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.editedFont()->name(), QStringLiteral("Open Sans"));
    QVERIFY(editor.editedFont()->canBeBold());
    QVERIFY(editor.editedFont()->canBeItalic());
    QVERIFY(editor.editedFont()->subsets().isEmpty());

    // Nothing typed keeps the dialog open.
    WebFontEditorWidget empty(nullptr, &font, true);
    empty.accept();
    QCOMPARE(empty.result(), int(QDialog::Rejected));
}

// The name field's suggestions come from the catalogue through the toolkit's auto-suggest, the
// class the editor means, not the program's own class of the same name.
void TestFontEditors::typedNameSuggestsCatalogueFamilies()
{
    WebFont font;
    WebFontEditorWidget editor(nullptr, &font, true);
    editor.show();
    auto *name = editor.findChild<QLineEdit *>();
    auto *suggest = name->findChild<LineEditAutoSuggest *>();
    QVERIFY(suggest);
    QCOMPARE(suggest->metaObject(), &LineEditAutoSuggest::staticMetaObject);
    for (const QObject *attached : name->children())
        QVERIFY(qstrcmp(attached->metaObject()->className(), "BasicControls::LineEditAutoSuggest") != 0);

    QTest::keyClicks(name, QStringLiteral("ob"));
    QTRY_VERIFY(suggest->popup() && suggest->popup()->isVisible());
    QTRY_COMPARE(suggest->popup()->suggestCount(), 1);
    QCOMPARE(suggest->popup()->topLevelItem(0)->text(0), QStringLiteral("Lobster"));

    // Return with no suggestion highlighted keeps what was typed and closes the list.
    QVERIFY(!suggest->popup()->currentItem());
    QTest::keyClick(suggest->popup(), Qt::Key_Return);
    QVERIFY(!suggest->popup()->isVisible());
    QCOMPARE(name->text(), QStringLiteral("ob"));
}

void TestFontEditors::verdicts_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("subsetButton");

    QTest::newRow("unknown") << "" << "Comic" << "The name of the Google Font is invalid" << false;
    QTest::newRow("project has it") << "" << "OPEN SANS" << "Google Font already exist" << false;
    QTest::newRow("own name") << "Open Sans" << "" << "Google Font name OK" << true;
    QTest::newRow("one subset") << "" << "lobster" << "Google Font name OK" << false;
    QTest::newRow("no regular") << "" << "Merriweather" << "Google Font not compatible with Sitelune" << false;
}

void TestFontEditors::verdicts()
{
    QFETCH(QString, edited);
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    QFETCH(bool, subsetButton);

    WebFont *font = WebFontManager::instance()->fontByName(edited);
    WebFont fresh;
    WebFontEditorWidget editor(nullptr, font ? font : &fresh, !font);
    editor.show();
    QTest::keyClicks(editor.findChild<QLineEdit *>(), typed);
    bool found = false;
    for (const QLabel *label : editor.findChildren<QLabel *>())
        found = found || label->text() == verdict;
    QVERIFY(found);
    QToolButton *subsets = nullptr;
    for (QToolButton *button : editor.findChildren<QToolButton *>()) {
        if (button->text() == QLatin1String("Script subset"))
            subsets = button;
    }
    QVERIFY(subsets);
    QCOMPARE(subsets->isVisible(), subsetButton);
}

void TestFontEditors::subsetsChosen_data()
{
    QTest::addColumn<QString>("unchecked");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("all checked") << "" << QStringList();
    QTest::newRow("one unchecked") << "cyrillic" << QStringList({"latin", "greek"});
}

void TestFontEditors::subsetsChosen()
{
    QFETCH(QString, unchecked);
    QFETCH(QStringList, stored);

    WebFont *font = WebFontManager::instance()->fontByName(QStringLiteral("Open Sans"));
    WebFontEditorWidget editor(nullptr, font, false);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Webfont edition"));
    QMenu *menu = editor.findChild<QMenu *>();
    QVERIFY(menu);
    QStringList offered;
    for (QAction *action : menu->actions()) {
        offered << action->text();
        QVERIFY(action->isChecked());
        if (action->text() == unchecked)
            static_cast<QAbstractButton *>(qobject_cast<QWidgetAction *>(action)->defaultWidget())->click();
    }
    QCOMPARE(offered, QStringList({"latin", "cyrillic", "greek"}));
    editor.accept();
    QCOMPARE(editor.editedFont()->subsets(), stored);
    QCOMPARE(font->subsets(), QStringList());
}

// A style modified or a font deleted while its file cannot be written: the user is told which
// file was not written.
void TestFontEditors::unwrittenStylesAndFontsSaySo()
{
    TextStyleManager *styles = TextStyleManager::instance();
    QVERIFY(styles && QFile::exists(styles->filePath()));
    WebFontManager *fonts = WebFontManager::instance();
    QVERIFY(fonts && fonts->save());
    StyleManagerWidget styleList(nullptr);
    FontManagerWidget fontList(nullptr);
    QStringList texts;
    // The style editor takes the style as it is; questions are answered yes.
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Accepted);
        texts << box->text();
        grab(box, QStringLiteral("unwritten_%1").arg(texts.size()));
        return box->button(QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
    });
    {
        ReadOnlyFile readOnly(styles->filePath());
        QVERIFY2(readOnly.holds(), "the styles file could not be made read-only");
        styleList.listWidget()->setCurrentRow(0);
        styleList.onModify();
    }
    QCOMPARE(texts, QStringList{QStringLiteral("The text styles could not be saved.\nThe file %1 could not be written.")
                                    .arg(QDir::toNativeSeparators(styles->filePath()))});
    texts.clear();
    {
        ReadOnlyFile readOnly(fonts->filePath());
        QVERIFY2(readOnly.holds(), "the fonts file could not be made read-only");
        fontList.listWidget()->setCurrentRow(0);
        fontList.onDelete();
    }
    DialogBase::setTestAnswerer({});
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(1), QStringLiteral("The web fonts could not be saved.\nThe file %1 could not be written.")
                              .arg(QDir::toNativeSeparators(fonts->filePath())));
}

QTEST_MAIN(TestFontEditors)
#include "tst_fonteditors.moc"
