/*
 * Drives the text style and web font editors, their list widgets and the managers behind them,
 * then checks the outcome in memory, in the files on disk and in the generated CSS. A fixed font
 * catalogue is put in place once, and a new project in a temporary folder is opened before a test
 * and closed after it, so changes to the shared managers do not carry over. Editors are either
 * built directly and accepted, or opened by a list widget and answered through the hook in
 * DialogBase. That hook is shared by the whole process: it has to be set before the action that
 * opens a dialog, and cleared before the variables it captured go away.
 */
#include "LocalFolderMarks.h"
#include "src/Components/Text/EditorToolBar.h"
#include "src/Components/Text/FontManagerWidget.h"
#include "src/Components/Text/RowStyleDelegate.h"
#include "src/Components/Text/RowWebFontDelegate.h"
#include "src/Components/Text/StyleManagerWidget.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/Core/Styles/StyleEditorWidget.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/Elements/DataPageLayout.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/ColorPicker/ColorPickerButton.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggest.h"
#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestWidget.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest>

#include <memory>
#include <vector>

#include <unistd.h>

using InspectorControls::SpinBox;

namespace {

// Answers the message boxes with Ok and keeps their texts.
struct BoxTexts
{
    // The callback captures this object, so the object has to stay at its address while it is
    // installed. A dialog that is no message box leaves its class name in the list, which makes an
    // unexpected dialog show up in the comparison instead of passing unnoticed.
    BoxTexts()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            texts << (box ? box->text() : QString::fromLatin1(dialog.metaObject()->className()));
            return int(QMessageBox::Ok);
        });
    }
    // Takes the callback out before the list it writes to is destroyed.
    ~BoxTexts() { DialogBase::setTestAnswerer({}); }
    QStringList texts;
};

// Finds a widget by object name and type. Callers use the result without testing it, so a renamed
// widget ends the run with a crash; the warning printed just before names the one that was not
// found.
template <typename T>
T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning() << "no child" << name;
    // Null when nothing of that name and type exists below the parent.
    return found;
}

// Saves a picture of the dialog where SL_GRAB_DIR says, for a look by eye.
void grab(QWidget *dialog, const QString &name)
{
    // Without the variable nothing is saved and the dialog is not shown either, so an ordinary run
    // stays as the test set it up.
    const QString folder = qEnvironmentVariable("SL_GRAB_DIR");
    if (folder.isEmpty())
        return;
    // A dialog gets its final layout when shown, and the event round lets that finish before the
    // picture is taken. The dialog stays visible afterwards.
    dialog->show();
    QCoreApplication::processEvents();
    dialog->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The same with a popup of the dialog drawn where it stands over it.
void grabWithPopup(QWidget *dialog, QWidget *popup, const QString &name)
{
    // Unlike grab(), this shows nothing itself: the dialog and the popup must already be open, or
    // their positions mean nothing.
    const QString folder = qEnvironmentVariable("SL_GRAB_DIR");
    if (folder.isEmpty())
        return;
    QPixmap shot = dialog->grab();
    QPainter painter(&shot);
    // The popup is a window of its own and so is missing from the dialog's picture. Its top left
    // corner is taken to screen coordinates and from there into the dialog's, which gives the
    // place to draw it. Parts reaching beyond the dialog are cut off.
    painter.drawPixmap(dialog->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    // Painting has to be finished before the pixmap is written out.
    painter.end();
    shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// What the styles hold and what a list of them shows: name, font and font kind of each.
QStringList styleFonts(const QList<TextStyle *> &styles)
{
    // One line per style in the order given, such as "Quote|Open Sans|1". Two lists are therefore
    // equal only if order, names, fonts and font kinds all agree.
    QStringList fonts;
    for (const TextStyle *style : styles)
        fonts << style->name() + QLatin1Char('|') + style->font() + QLatin1Char('|') + QString::number(style->fontType());
    return fonts;
}

// Reads the styles from the row widgets, not from the manager, so that comparing the result with
// styleFonts() of the manager's own list tells whether the widget is up to date.
QStringList styleRows(const StyleManagerWidget &list)
{
    QList<TextStyle *> styles;
    for (int i = 0; i < list.listWidget()->count(); ++i) {
        auto *row = qobject_cast<RowStyleDelegate *>(list.listWidget()->itemWidget(list.listWidget()->item(i)));
        styles << (row ? row->style() : nullptr);
    }
    return styleFonts(styles);
}

// A row without the expected widget or without a font gives an empty name instead of being left
// out. The positions stay aligned and a comparison with fontNames() fails at that row.
QStringList fontRows(const FontManagerWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.listWidget()->count(); ++i) {
        auto *row = qobject_cast<RowWebFontDelegate *>(list.listWidget()->itemWidget(list.listWidget()->item(i)));
        names << (row && row->font() ? row->font()->name() : QString());
    }
    return names;
}

} // namespace

// QtTest calls the private slots by name: initTestCase() once, then init() and cleanup() around
// each test and around each row of a test with data. A slot ending in _data supplies the rows for
// the test it is named after, and QFETCH reads them back by column name, so the names in both must
// match.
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
    void okWorksWithSuggestionsOpen();
    void verdicts_data();
    void verdicts();
    void subsetsChosen_data();
    void subsetsChosen();
    void unsafeFontNameIsRefused_data();
    void unsafeFontNameIsRefused();
    void failedSaveKeepsNothing_data();
    void failedSaveKeepsNothing();
    void fontListNotPutBackIsSaid();
    void okKeepsWhatWasNotChanged_data();
    void okKeepsWhatWasNotChanged();

private:
    // Owns the folder of the current test's project. Resetting it deletes the folder from disk,
    // which is why cleanup() does that last.
    std::unique_ptr<QTemporaryDir> mScratch;
};

void TestFontEditors::initTestCase()
{
    // Test mode sends QStandardPaths to separate locations. It comes before the catalogue path is
    // asked for, so that a path built on those locations does not point into the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    // The expectations below depend on this small catalogue: for instance, "ob" has to match a
    // single family, and Open Sans has to offer exactly latin, cyrillic and greek.
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("webfonts_three_families.json"))));
}

void TestFontEditors::init()
{
    // When a check in here fails, QtTest does not run the test itself, so the tests can count on
    // an open project.
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A separate Project object writes the project file; the shared instance then opens the folder
    // as it would an existing project. The managers used by the tests are reached through shared
    // instances too.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
}

void TestFontEditors::cleanup()
{
    Project::instance()->closeProject();
    // Objects given to deleteLater() wait for an event loop, which a test function does not run by
    // itself. Delivering those deletions here keeps leftover objects from living on into the next
    // test, and it happens while the folder still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mScratch.reset();
}

// Starts from a style with its own font, size and colour and picks Arial, 14 and black in the
// editor. These count as the defaults, so the edited style must end up with no declaration for
// them.
void TestFontEditors::defaultChoicesAreStoredUnset()
{
    TextStyle style;
    style.setFont(QStringLiteral("Open Sans"), 1);
    style.setFontSize(QStringLiteral("20"));
    style.setColor(Qt::red);
    StyleEditorWidget editor(nullptr, &style);
    grab(&editor, QStringLiteral("style_editor"));
    // A blank name would make accept() refuse, so a name is needed even though this test is about
    // the other fields.
    editor.findChild<QLineEdit *>(QStringLiteral("leStyleName"))->setText(QStringLiteral("Fresh"));
    auto *family = child<QComboBox>(&editor, QStringLiteral("cbFontFamily"));
    auto *size = child<QComboBox>(&editor, QStringLiteral("cbFontSize"));
    QCOMPARE(family->currentText(), QStringLiteral("Open Sans"));
    QCOMPARE(size->currentText(), QStringLiteral("20"));
    family->setCurrentText(QStringLiteral("Arial"));
    // Choosing the list item is what matters here: 14 picked from the list is stored as unset,
    // while the second editor below keeps a 14 that was merely shown.
    size->setCurrentIndex(size->findText(QStringLiteral("14")));
    editor.findChild<ColorPickerButton *>()->setColor(QColor(QStringLiteral("#000000")));
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    // The editor works on its own copy. The result is read from editedStyle(), and the style
    // passed in has to be compared separately.
    const TextStyle *edited = editor.editedStyle();
    QCOMPARE(edited->name(), QStringLiteral("Fresh"));
    QCOMPARE(edited->styleId(), style.styleId());
    // The selector is followed by an empty pair of braces: font, size and colour have all
    // disappeared. The id in the selector is still the original one, as editing does not give a
    // style a new identity.
    QCOMPARE(edited->toCss(true), QLatin1Char('.') + style.styleId() + QStringLiteral("\n{\n}\n"));
    // The kind goes back from 1 to 0 together with the change from Open Sans to Arial.
    QCOMPARE(edited->fontType(), 0);
    // The given style is left alone.
    QCOMPARE(style.fontSize(), QStringLiteral("20"));

    // A new style left at the size it shows keeps it as typed.
    TextStyle fresh;
    StyleEditorWidget second(nullptr, &fresh);
    child<QLineEdit>(&second, QStringLiteral("leStyleName"))->setText(QStringLiteral("Second"));
    // No list item is current although the field shows a size. This is how the two cases differ:
    // here accept() takes the text, and the CSS contains "font-size: 14px;" exactly once.
    QCOMPARE(child<QComboBox>(&second, QStringLiteral("cbFontSize"))->currentIndex(), -1);
    second.accept();
    QCOMPARE(second.editedStyle()->toCss(false).count(QStringLiteral("font-size: 14px;")), 1);
}

// Loads a style with values in many fields, checks that the widgets show them, changes two and
// expects the untouched ones to come back with the new ones.
void TestFontEditors::styleShownAndStoredBack()
{
    TextStyle style;
    style.setName(QStringLiteral("Quote"));
    style.setFont(QStringLiteral("Open Sans"), 1);
    style.setFontSize(QStringLiteral("33"));
    style.setItalic(true);
    // Alignment is a number: 3 checks the right button here, 1 checks the left one in
    // oneAlignmentAtMost(), and 0 stands for no button checked.
    style.setAlign(3);
    style.setLineHeight(180);
    StyleEditorWidget editor(nullptr, &style);
    QCOMPARE(child<QComboBox>(&editor, QStringLiteral("cbFontSize"))->currentText(), QStringLiteral("33"));
    QCOMPARE(child<SpinBox>(&editor, QStringLiteral("spLineHeight"))->value(), 180);
    QVERIFY(child<QToolButton>(&editor, QStringLiteral("pbItalic"))->isChecked());
    QVERIFY(child<QToolButton>(&editor, QStringLiteral("pbAR"))->isChecked());

    // A size typed over a chosen item is the typed one.
    auto *size = child<QComboBox>(&editor, QStringLiteral("cbFontSize"));
    // Setting the edit text does not move the current index of a combo box. Item 20 is still
    // current when the text reads 27, so an editor that read the current item would store 20.
    size->setCurrentIndex(size->findText(QStringLiteral("20")));
    size->setEditText(QStringLiteral("27"));
    child<QToolButton>(&editor, QStringLiteral("pbUnderline"))->setChecked(true);
    editor.accept();
    const TextStyle *edited = editor.editedStyle();
    // The first two lines of the rule are the selector and the opening brace; mid(2, 6) skips them
    // and takes the six declarations. Their order is part of the check.
    QCOMPARE(edited->toCss(true).split(QLatin1Char('\n')).mid(2, 6),
             QStringList({"\tfont-family: 'Open Sans', Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif;",
                          "\tfont-size: 27px;", "\tfont-style: italic;", "\ttext-decoration: underline;",
                          "\ttext-align: right;", "\tline-height: 180%;"}));
    QCOMPARE(edited->fontType(), 1);
}

void TestFontEditors::nameOfAnotherStyleIsRefused_data()
{
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // The number is the position of the edited style in the manager's list for a new project.
    // "TITLE" is refused for style 1 because style 0 has that name, whereas style 0 itself may
    // become "title": the comparison ignores case and leaves out the style being edited.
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
    // Installed before accept(), because a refused name opens a message box that has to be
    // answered for the test to go on.
    BoxTexts boxes;
    editor.accept();
    // A dialog's result starts as Rejected, so an accept() that refuses leaves it there.
    QCOMPARE(editor.result() == QDialog::Accepted, accepted);
    // An accepted name must be stored as typed and raise no box. A refusal for a duplicate must
    // raise exactly one, and for the blank name only the refusal is checked, not whether a box
    // appeared.
    if (accepted) {
        QCOMPARE(editor.editedStyle()->name(), typed);
        QVERIFY(boxes.texts.isEmpty());
    } else if (!typed.isEmpty()) {
        QCOMPARE(boxes.texts,
                 QStringList({QCoreApplication::translate("StyleManagerWidget", "Style name already exists !")}));
    }
}

// Checking one alignment button releases the other, yet the checked one can also be clicked off
// again. An ordinary exclusive button group would not allow that second step, and the style could
// then never return to having no alignment.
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
    // The second click on the same button leaves none checked, which is stored as 0.
    center->click();
    editor.accept();
    QCOMPARE(editor.editedStyle()->align(), 0);
}

void TestFontEditors::typedFamilyTakesTheCatalogueSpelling()
{
    // The new project already has Open Sans, and a name the project has is reported as existing.
    // The font is therefore removed first. The manager no longer holds it after removeFont(), so
    // it is deleted here.
    WebFontManager *manager = WebFontManager::instance();
    WebFont *openSans = manager->fontByName(QStringLiteral("Open Sans"));
    manager->removeFont(openSans);
    delete openSans;

    WebFont font;
    // The last argument chooses between adding and editing: true gives the title "Add Webfont",
    // false the title "Webfont edition" seen in subsetsChosen().
    WebFontEditorWidget editor(nullptr, &font, true);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Add Webfont"));
    auto *name = editor.findChild<QLineEdit *>();
    QTest::keyClicks(name, QStringLiteral("open sans"));
    const QList<QLabel *> labels = editor.findChildren<QLabel *>();
    // The labels are collected once, but their texts are read when the lambda is called. It
    // compares whole texts, so a label that merely contains the sentence does not count.
    const auto shows = [&labels](const QString &text) {
        return std::any_of(labels.begin(), labels.end(), [&text](const QLabel *label) { return label->text() == text; });
    };
    QVERIFY(shows(QStringLiteral("Google Font name OK")));
    grab(&editor, QStringLiteral("webfont_editor"));
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // Typing "open sans" stores "Open Sans", the spelling of the catalogue, and the bold and
    // italic abilities are filled in along with it.
    QCOMPARE(editor.editedFont()->name(), QStringLiteral("Open Sans"));
    QVERIFY(editor.editedFont()->canBeBold());
    QVERIFY(editor.editedFont()->canBeItalic());
    // An empty list means that no choice of subsets was made, the same form that subsetsChosen()
    // expects when each offered subset stays checked.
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
    // The auto-suggest object is a child of the line edit it serves, so it is looked up there.
    auto *suggest = name->findChild<LineEditAutoSuggest *>();
    QVERIFY(suggest);
    // Comparing the meta objects demands exactly this class; a derived class would be found by
    // findChild() too.
    QCOMPARE(suggest->metaObject(), &LineEditAutoSuggest::staticMetaObject);
    // The second check goes by the full class name as text, so this test does not have to include
    // the header of the other class.
    for (const QObject *attached : name->children())
        QVERIFY(qstrcmp(attached->metaObject()->className(), "BasicControls::LineEditAutoSuggest") != 0);

    QTest::keyClicks(name, QStringLiteral("ob"));
    // Suggestions appear only after the event loop has run, so the check is repeated until it
    // holds or times out. The popup may not exist before that, hence the test for null first.
    QTRY_VERIFY(suggest->popup() && suggest->popup()->isVisible());
    // "ob" stands inside Lobster, not at its start, so this also shows that matching is not
    // limited to the beginning of a name.
    QTRY_COMPARE(suggest->popup()->suggestCount(), 1);
    QCOMPARE(suggest->popup()->topLevelItem(0)->text(0), QStringLiteral("Lobster"));

    // Return with no suggestion highlighted keeps what was typed and closes the list.
    QVERIFY(!suggest->popup()->currentItem());
    // The key goes to the popup and not to the line edit, since an open popup is what receives the
    // keyboard.
    QTest::keyClick(suggest->popup(), Qt::Key_Return);
    QVERIFY(!suggest->popup()->isVisible());
    QCOMPARE(name->text(), QStringLiteral("ob"));
}

// The list of suggestions sees every press while it is open: a click on Ok closes it, and Ok
// accepts the dialog.
void TestFontEditors::okWorksWithSuggestionsOpen()
{
    WebFont font;
    WebFontEditorWidget editor(nullptr, &font, true);
    editor.show();
    // The mouse events below are sent to the native window, which has to be on screen before
    // positions in it can be hit.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *name = editor.findChild<QLineEdit *>();
    auto *suggest = name->findChild<LineEditAutoSuggest *>();
    QTest::keyClicks(name, QStringLiteral("lobst"));
    QTRY_VERIFY(suggest->popup() && suggest->popup()->isVisible());
    QTRY_COMPARE(suggest->popup()->suggestCount(), 1);
    QPushButton *ok = editor.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // Ok is enabled although "lobst" is not a catalogue name: an unknown name is reported but does
    // not block the dialog.
    QVERIFY(ok->isEnabled());
    grabWithPopup(&editor, suggest->popup(), QStringLiteral("webfont_editor_suggestions_open"));

    // Through the window, as a user's click comes: the press closes the list instead of being
    // held by it, and Ok takes that same click.
    const QPoint onOk = ok->mapTo(&editor, ok->rect().center());
    // Press and release are sent separately so that the state between them can be checked: the
    // press alone must close the list. A button is clicked only if it received the press as well
    // as the release, so acceptance at the end proves that the press was passed on.
    QTest::mousePress(editor.windowHandle(), Qt::LeftButton, Qt::NoModifier, onOk);
    QTRY_VERIFY(!suggest->popup()->isVisible());
    QTest::mouseRelease(editor.windowHandle(), Qt::LeftButton, Qt::NoModifier, onOk);
    QTRY_COMPARE(editor.result(), int(QDialog::Accepted));
    QVERIFY(!editor.isVisible());
    // The typed text is kept; closing the list by a click does not put the suggested Lobster in
    // its place.
    QCOMPARE(editor.editedFont()->name(), QStringLiteral("lobst"));
}

void TestFontEditors::verdicts_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("subsetButton");

    // The rows show which rule decides. Names are compared without regard to case, so "OPEN SANS"
    // collides with the project's font, but a font does not collide with itself. The subset button
    // appears for a valid name with a choice to make; Lobster is valid too, yet with one subset
    // there is nothing to choose.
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

    // If the project has no font of that name, the editor gets a new font and opens in adding
    // mode; otherwise it edits the one found.
    WebFont *font = WebFontManager::instance()->fontByName(edited);
    WebFont fresh;
    WebFontEditorWidget editor(nullptr, font ? font : &fresh, !font);
    // A child of a hidden window is never visible, so without this the check of the subset button
    // would give false in each row.
    editor.show();
    QTest::keyClicks(editor.findChild<QLineEdit *>(), typed);
    bool found = false;
    for (const QLabel *label : editor.findChildren<QLabel *>())
        found = found || label->text() == verdict;
    QVERIFY(found);
    // The button is recognised by its text, as the editor may hold other tool buttons.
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

    // Leaving everything checked stores no list at all. Once one is unchecked, the remaining ones
    // are named in the order offered: latin, cyrillic, greek without cyrillic gives latin, greek.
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
        // A font with no stored subsets opens with each one checked. This is tested before the
        // click below, which changes the state of the action it belongs to.
        QVERIFY(action->isChecked());
        // The entry is a widget inside the menu, so the click goes to that widget, as a user's
        // would, and has to reach the edited font from there.
        if (action->text() == unchecked)
            static_cast<QAbstractButton *>(qobject_cast<QWidgetAction *>(action)->defaultWidget())->click();
    }
    QCOMPARE(offered, QStringList({"latin", "cyrillic", "greek"}));
    editor.accept();
    QCOMPARE(editor.editedFont()->subsets(), stored);
    // The project's font is unchanged after accept(): the choice is in the editor's copy until the
    // caller takes it over.
    QCOMPARE(font->subsets(), QStringList());
}

void TestFontEditors::unsafeFontNameIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    QTest::newRow("a catalogue name") << "Lobster" << false;
    QTest::newRow("a name the catalogue does not know") << "Comic Neue" << false;
    // Style sheets carry these in a string.
    QTest::newRow("a comment opened") << "Zzq/*Zzq" << false;
    QTest::newRow("a comment closed") << "Zzq*/Zzq" << false;
    // "Abc def " is 8 characters, so 25 of them make 200; trimming the last space leaves 199 and
    // the X brings it back to 200. Such a length is accepted.
    QTest::newRow("200 characters") << QStringLiteral("Abc def ").repeated(25).trimmed() + QStringLiteral("X") << false;
    // Each of these eleven characters gets its own row, placed in the middle of a name: ";" gives
    // "Lob;ster". The sentence expected in unsafeFontNameIsRefused() lists the same characters and
    // has to change with this list.
    const QStringList unsafe = {":", ";", ",", "'", "\"", "<", ">", "{", "}", "\\", "&"};
    for (const QString &character : unsafe)
        QTest::addRow("holding %s", qPrintable(character)) << QStringLiteral("Lob%1ster").arg(character) << true;
}

// A name that a font family declaration cannot carry is refused where it is typed: the editor
// says why, Ok stays disabled and accepting keeps the dialog open; the font keeps its name.
void TestFontEditors::unsafeFontNameIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    WebFont *font = WebFontManager::instance()->fontByName(QStringLiteral("Open Sans"));
    QVERIFY(font);
    WebFontEditorWidget editor(nullptr, font, false);
    editor.show();
    auto *name = editor.findChild<QLineEdit *>();
    // The field starts with "Open Sans"; without clearing it the typed characters would be added
    // to that name.
    name->clear();
    QTest::keyClicks(name, typed);
    QPushButton *ok = editor.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->isEnabled(), !refused);
    // Built through the same translation context as the editor's text. The label must match it
    // entirely, and it must be absent when the name is allowed.
    const QString sentence = QCoreApplication::translate(
        "WebFontEditorWidget", "The name of a web font cannot hold any of the characters %1")
                                 .arg(QStringLiteral(": ; , ' \" < > { } \\ &"));
    bool said = false;
    for (const QLabel *label : editor.findChildren<QLabel *>())
        said = said || label->text() == sentence;
    QCOMPARE(said, refused);
    // Comparing with a QByteArray compares the characters of the tag; two plain C strings would
    // compare their addresses.
    if (refused && QTest::currentDataTag() == QByteArray("holding ;"))
        grab(&editor, QStringLiteral("webfont_editor_unsafe_name"));

    // Called directly, which gets round the disabled button, so accept() has to make the check on
    // its own account.
    editor.accept();
    QCOMPARE(editor.result() == QDialog::Accepted, !refused);
    QCOMPARE(editor.isVisible(), refused);
    // After a refusal the copy still has the old name, so a caller reading it would not receive
    // the rejected text.
    QCOMPARE(editor.editedFont()->name(), refused ? QStringLiteral("Open Sans") : typed);
    QCOMPARE(font->name(), QStringLiteral("Open Sans"));
}

void TestFontEditors::failedSaveKeepsNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("unwritten");
    QTest::addColumn<QString>("told");

    // The first line of the message depends on what the user was changing, not on the file that
    // failed: a font rename stopped by the styles file is still reported as web fonts not saved,
    // with the styles file named in the next sentence.
    const QString styles = QStringLiteral("The text styles could not be saved.");
    const QString fonts = QStringLiteral("The web fonts could not be saved.");
    QTest::newRow("style added, styles read-only") << "add style" << "read-only" << "styles" << styles;
    QTest::newRow("style made in the text tool bar, styles read-only") << "tool bar style" << "read-only" << "styles" << styles;
    QTest::newRow("style modified, styles read-only") << "modify style" << "read-only" << "styles" << styles;
    QTest::newRow("style deleted, styles read-only") << "delete style" << "read-only" << "styles" << styles;
    // On a full disk no particular file is locked. The third column then says which file the
    // message is expected to name, the one whose writing fails first.
    QTest::newRow("style deleted, full disk") << "delete style" << "full disk" << "styles" << styles;
    QTest::newRow("font added, fonts read-only") << "add font" << "read-only" << "fonts" << fonts;
    QTest::newRow("font renamed, fonts read-only") << "rename font" << "read-only" << "fonts" << fonts;
    // The font list could be written, the styles that take the new name could not.
    QTest::newRow("font renamed, styles read-only") << "rename font" << "read-only" << "styles" << fonts;
    QTest::newRow("font renamed, full disk") << "rename font" << "full disk" << "fonts" << fonts;
    QTest::newRow("font deleted, fonts read-only") << "delete font" << "read-only" << "fonts" << fonts;
    // Deleting a font can fail on the styles file as well, so deletion, like renaming, depends on
    // both files and has to undo the first if the second fails.
    QTest::newRow("font deleted, styles read-only") << "delete font" << "read-only" << "styles" << fonts;
    // The change is noted in the project's stream of changes before either file is written.
    QTest::newRow("style added, stream of changes read-only") << "add style" << "read-only" << "stream" << styles;
    QTest::newRow("font renamed, stream of changes read-only") << "rename font" << "read-only" << "stream" << fonts;
}

// A change of the styles or fonts made while a file it needs cannot be written: the user reads
// which file and the system's reason, once; neither file, nor a page that uses the font, nor the
// lists show the change as kept, and nothing announces it.
void TestFontEditors::failedSaveKeepsNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, cause);
    QFETCH(QString, unwritten);
    QFETCH(QString, told);

    Project *project = Project::instance();
    std::unique_ptr<SmallDisk> disk;
    // The small disk is mounted over the resources folder before the saves below, so that both
    // lists are written onto it. Mounted later, it would hide them.
    if (cause == QLatin1String("full disk")) {
        disk = std::make_unique<SmallDisk>(project->path(Project::ResourcesFolder), "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the row needs root with CAP_SYS_ADMIN");
    }
    TextStyleManager *styles = TextStyleManager::instance();
    WebFontManager *fonts = WebFontManager::instance();
    // Both files must exist with known content before they are compared, and these saves have to
    // happen while writing still works.
    QVERIFY(styles->save());
    QVERIFY(fonts->save());

    // A page that uses the font in each of its places.
    const QString key = QStringLiteral("pages/home.xml");
    const QString pagePath = project->keyPath(Project::ElementsFolder, key);
    const QString fixtures = TestSupport::fixturesDir(QStringLiteral("src"));
    QVERIFY(TestSupport::writeFile(pagePath, TestSupport::readFile(fixtures + QStringLiteral("textcomponent/page_text_and_spacer.xml"))));
    {
        // The page starts from a ready file and has its layout replaced by one with many uses of
        // the font. The inner block destroys the Page before the bytes are read.
        Page page;
        QVERIFY(page.openByKey(project, key));
        const QByteArray layout = TestSupport::readFile(fixtures + QStringLiteral("webfontrename/layout_every_font_use.xml"));
        QVERIFY(page.layout()->fromString(QString::fromUtf8(layout), QStringLiteral("PAGE")));
        page.layout()->updateChildrenParent(true);
        QVERIFY(page.save(project));
    }
    const QByteArray pageBefore = TestSupport::readFile(pagePath);
    // Guards the later comparison: an unchanged page proves something only if it contained the
    // font's name to begin with.
    QVERIFY(pageBefore.contains("Open Sans"));
    QVERIFY(!streamEnd(project).isNull());
    const QString unwrittenPath = unwritten == QLatin1String("styles")   ? styles->filePath()
                                  : unwritten == QLatin1String("fonts") ? fonts->filePath()
                                                                        : GlobalWebSiteRefresher::localFolderChangesPath(project);
    const QByteArray stylesBefore = TestSupport::readFile(styles->filePath());
    const QByteArray fontsBefore = TestSupport::readFile(fonts->filePath());
    const QStringList fontNames = fonts->fontNames();
    const QStringList styleList = styleFonts(styles->styles());

    // Built before the failing change and kept through it, so the same rows can be compared before
    // and after.
    StyleManagerWidget styleWidget(nullptr);
    FontManagerWidget fontWidget(nullptr);
    QCOMPARE(styleRows(styleWidget), styleList);
    QCOMPARE(fontRows(fontWidget), fontNames);
    // The spies start after the saves above, so signals from the preparation are not counted.
    QSignalSpy renamed(fonts, &WebFontManager::fontRenamed);
    QSignalSpy refreshed(styles, &TextStyleManager::fontRefreshed);
    QSignalSpy stylesSaved(styles, &TextStyleManager::modified);

    QStringList texts;
    // Questions are answered yes; an editor takes a new name.
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            // A box that offers Yes is a question, such as one about deleting; it is answered but
            // not recorded. Only messages remain in the list, which lets the test demand exactly
            // one.
            if (box->button(QMessageBox::Yes))
                return int(QMessageBox::Yes);
            texts << box->text();
            // Runs of characters other than letters, digits and underscores in the row's name
            // become one underscore: "font renamed, full disk" is saved as
            // not_saved_font_renamed_full_disk.png.
            grab(box, QStringLiteral("not_saved_") + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")));
            return int(QMessageBox::Ok);
        }
        // The style editor is recognised by its named field; in another dialog the first line edit
        // is taken as the font's name. The two get different new names, Heading and Lobster.
        auto *styleName = dialog.findChild<QLineEdit *>(QStringLiteral("leStyleName"));
        QLineEdit *name = styleName ? styleName : dialog.findChild<QLineEdit *>();
        if (name)
            name->setText(styleName ? QStringLiteral("Heading") : QStringLiteral("Lobster"));
        // Goes through the editor's own checks and returns their result, so a refused name would
        // not be passed off as accepted.
        dialog.accept();
        return dialog.result();
    });
    {
        // The file is locked until this inner block ends, and so is writable again for the saves
        // at the end of the test.
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (disk) {
            // Filled only now, after the files and their copies for comparison exist.
            QVERIFY(disk->fill(0));
        } else {
            readOnly = std::make_unique<ReadOnlyFile>(unwrittenPath);
            // Confirms that the lock works for the current user; otherwise the change would be
            // saved and the failure would look like a fault of the managers.
            QVERIFY2(readOnly->holds(), "the file could not be made read-only");
        }
        // Modifying and deleting act on the current row. Row 0 is selected in both lists, though a
        // data row uses at most one of them.
        styleWidget.listWidget()->setCurrentRow(0);
        fontWidget.listWidget()->setCurrentRow(0);
        if (change == QLatin1String("add style"))
            styleWidget.onAdd();
        else if (change == QLatin1String("tool bar style"))
            EditorToolBar(nullptr).createStyle(QStringLiteral("Quote"));
        else if (change == QLatin1String("modify style"))
            styleWidget.onModify();
        else if (change == QLatin1String("delete style"))
            styleWidget.onDelete();
        else if (change == QLatin1String("add font"))
            fontWidget.onAdd();
        else if (change == QLatin1String("rename font"))
            fontWidget.onModify();
        else
            fontWidget.onDelete();
    }
    DialogBase::setTestAnswerer({});
    // The space has to be given back before the saves at the end can succeed.
    if (disk)
        QVERIFY(disk->release());

    // The system's texts for ENOSPC, EPERM and EACCES. Permission bits do not stop root, so for
    // root the lock shows as "Operation not permitted", for other users as "Permission denied".
    const QString reason = disk ? QStringLiteral("No space left on device")
                                : ::geteuid() == 0 ? QStringLiteral("Operation not permitted")
                                                   : QStringLiteral("Permission denied");
    const QString file = QDir::toNativeSeparators(unwrittenPath);
    // The change must have left no trace in four places: the files, including the page, the
    // managers' lists, the rows on screen and the signals. A signal would make listeners act on a
    // change that was not kept.
    QCOMPARE(TestSupport::readFile(styles->filePath()), stylesBefore);
    QCOMPARE(TestSupport::readFile(fonts->filePath()), fontsBefore);
    QCOMPARE(TestSupport::readFile(pagePath), pageBefore);
    QCOMPARE(fonts->fontNames(), fontNames);
    QCOMPARE(styleFonts(styles->styles()), styleList);
    QCOMPARE(fontRows(fontWidget), fontNames);
    QCOMPARE(styleRows(styleWidget), styleList);
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(stylesSaved.count(), 0);
    if (QTest::currentDataTag() == QByteArray("font renamed, styles read-only")) {
        fontWidget.resize(820, 200);
        grab(&fontWidget, QStringLiteral("font_list_after_failed_rename"));
        styleWidget.resize(820, 420);
        grab(&styleWidget, QStringLiteral("style_list_after_failed_rename"));
    }

    // One failed change gives one message, even where several files take part. Its first line says
    // what was not saved, then come the file and the reason, the reason once only.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(told + QLatin1Char('\n')), qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(QStringLiteral("The file %1 could not be written: ").arg(file)), qPrintable(texts.first()));
    QVERIFY2(texts.first().count(reason) == 1, qPrintable(texts.first()));

    // The next save from anywhere writes the lists as they were.
    QVERIFY(fonts->save());
    QVERIFY(styles->save());
    // New managers read the files again, so this compares what was really written and not the
    // lists still in memory. A half undone change in memory would have been saved just above and
    // would show here.
    QCOMPARE(WebFontManager(project).fontNames(), fontNames);
    QCOMPARE(styleFonts(TextStyleManager(project).styles()), styleList);
}

// A rename whose styles cannot replace their file, and whose font list, already replaced, cannot
// be put back: the user reads both files and their reasons once; the next opening sets both
// files as before.
void TestFontEditors::fontListNotPutBackIsSaid()
{
    Project *project = Project::instance();
    TextStyleManager *styles = TextStyleManager::instance();
    WebFontManager *fonts = WebFontManager::instance();
    QVERIFY(styles->save());
    QVERIFY(fonts->save());
    const QString stylesPath = styles->filePath();
    const QString fontsPath = fonts->filePath();
    const QByteArray stylesBefore = TestSupport::readFile(stylesPath);
    const QByteArray fontsBefore = TestSupport::readFile(fontsPath);

    // Declared outside the hook so that the locks outlive its call and last through the attempt to
    // put the font list back.
    std::vector<std::unique_ptr<ReadOnlyFile>> locks;
    // The hook is called with the name of each step reached. At "first file replaced" the font
    // list is already new and the styles are not yet written. Locking both at that moment makes
    // the styles fail first and then the restoring of the font list; locking earlier would stop
    // the rename at its first file.
    WebFontManager::setStepHook([&](const char *step) {
        if (qstrcmp(step, "first file replaced") != 0)
            return;
        locks.push_back(std::make_unique<ReadOnlyFile>(stylesPath));
        locks.push_back(std::make_unique<ReadOnlyFile>(fontsPath));
    });
    FontManagerWidget fontWidget(nullptr);
    fontWidget.listWidget()->setCurrentRow(0);
    QStringList texts;
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            texts << box->text();
            grab(box, QStringLiteral("not_saved_font_list_not_put_back"));
            return int(QMessageBox::Ok);
        }
        if (auto *name = dialog.findChild<QLineEdit *>())
            name->setText(QStringLiteral("Lobster"));
        dialog.accept();
        return dialog.result();
    });
    fontWidget.onModify();
    DialogBase::setTestAnswerer({});
    // The hook refers to local variables and has to be removed before they go out of scope.
    WebFontManager::setStepHook({});
    // Fails if the step was never reached, for instance after its name changed; the rename would
    // then simply have succeeded.
    QVERIFY(!locks.empty());

    const QString reason = ::geteuid() == 0 ? QStringLiteral("Operation not permitted") : QStringLiteral("Permission denied");
    QCOMPARE(texts.size(), 1);
    const QString text = texts.first();
    QVERIFY2(text.startsWith(QStringLiteral("The web fonts could not be saved.\n")), qPrintable(text));
    // Both files have to be named in the one message, each in a sentence of its own with the
    // reason behind it.
    for (const QString &path : {stylesPath, fontsPath}) {
        const QString sentence = QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), reason);
        QVERIFY2(text.count(sentence) == 1, qPrintable(text));
    }
    // Memory and list are back at the old name even though the font list on disk could not be
    // restored.
    QCOMPARE(fonts->fontNames(), QStringList{QStringLiteral("Open Sans")});
    QCOMPARE(fontRows(fontWidget), QStringList{QStringLiteral("Open Sans")});

    // The locks have to go before the project is opened again, as putting the files back needs to
    // write them.
    locks.clear();
    // Kept in a variable of its own because the project is closed before the path is used.
    const QString folder = project->folder();
    project->closeProject();
    QVERIFY(project->openProject(folder, false));
    QString error;
    // Called after opening to demand that nothing is left unfinished; on failure the error text is
    // printed.
    QVERIFY2(WebFontManager::finishInterruptedChange(project, &error), qPrintable(error));
    QCOMPARE(TestSupport::readFile(stylesPath), stylesBefore);
    QCOMPARE(TestSupport::readFile(fontsPath), fontsBefore);
}

void TestFontEditors::okKeepsWhatWasNotChanged_data()
{
    // The first column chooses the editor, the second a value stored beforehand, and the third a
    // size typed in the editor, where a row has one.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("size");

    // The project's first style holds an explicit black and the size 30.
    QTest::newRow("style, explicit black") << "style" << "" << "";
    QTest::newRow("style, explicit black, size changed") << "style" << "" << "42";
    QTest::newRow("style, explicit Arial") << "style" << "Arial" << "";
    QTest::newRow("style, explicit Arial, size changed") << "style" << "Arial" << "42";
    QTest::newRow("style, no size") << "style" << "no size" << "";
    // These three rows store something the editor would write differently for a new font: a full
    // list of subsets instead of none, no italic although the catalogue offers it, and a name in
    // other letters. Pressing Ok alone must not convert them.
    QTest::newRow("web font, every subset named") << "web font" << "every subset" << "";
    QTest::newRow("web font, variants the catalogue lacks") << "web font" << "no italic" << "";
    QTest::newRow("web font, name spelled otherwise") << "web font" << "open sans" << "";
}

// OK in a style or web-font editor writes only the fields the user changed: a stored value the
// editor shows as it is stays as stored, and so does the style sheet the next run publishes.
void TestFontEditors::okKeepsWhatWasNotChanged()
{
    QFETCH(QString, editor);
    QFETCH(QString, stored);
    QFETCH(QString, size);

    Project *project = Project::instance();
    TextStyleManager *styles = TextStyleManager::instance();
    WebFontManager *fonts = WebFontManager::instance();
    // The pointers are the managers' own objects, so the changes below go directly into what
    // save() writes.
    TextStyle *style = styles->styles().first();
    WebFont *font = fonts->fontByName(QStringLiteral("Open Sans"));
    QVERIFY(style && font);
    // Makes sure the first style really has the explicit black the rows rely on. Picking black in
    // the editor stores no colour, as defaultChoicesAreStoredUnset() shows, so this value is
    // easily lost.
    QCOMPARE(style->toCss(false).count(QStringLiteral("\tcolor: #000000;\n")), 1);
    if (stored == QLatin1String("Arial"))
        style->setFont(QStringLiteral("Arial"), 0);
    else if (stored == QLatin1String("no size"))
        style->setFontSize(QString());
    else if (stored == QLatin1String("every subset"))
        font->setSubsets({QStringLiteral("latin"), QStringLiteral("cyrillic"), QStringLiteral("greek")});
    else if (stored == QLatin1String("no italic"))
        font->setVariants(true, false);
    else if (stored == QLatin1String("open sans"))
        font->setName(stored);
    // Saved before the copies are taken, so that the prepared value is part of what must stay the
    // same.
    QVERIFY(styles->save());
    QVERIFY(fonts->save());
    const QByteArray stylesBefore = TestSupport::readFile(styles->filePath());
    const QByteArray fontsBefore = TestSupport::readFile(fonts->filePath());
    const QString cssBefore = EntityGlobalTextStyle(project).content();

    // Only the style editor has the size field, and it is touched only when the row gives a size.
    // Otherwise the dialog is accepted just as it opened.
    DialogBase::setTestAnswerer([&size](QDialog &dialog) {
        if (auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("cbFontSize")); sizes && !size.isEmpty())
            sizes->setEditText(size);
        dialog.accept();
        return dialog.result();
    });
    if (editor == QLatin1String("style")) {
        StyleManagerWidget list(nullptr);
        list.listWidget()->setCurrentRow(0);
        list.onModify();
    } else {
        FontManagerWidget list(nullptr);
        list.listWidget()->setCurrentRow(0);
        list.onModify();
    }
    DialogBase::setTestAnswerer({});

    // The expected sheet is the old one with the size alone exchanged: with 42, "font-size: 30px;"
    // becomes "font-size: 42px;". An explicit black or Arial that went missing in passing would
    // make the sheets differ.
    QString cssAfter = cssBefore;
    if (!size.isEmpty())
        cssAfter.replace(QStringLiteral("font-size: 30px;"), QStringLiteral("font-size: %1px;").arg(size));
    QCOMPARE(EntityGlobalTextStyle(project).content(), cssAfter);
    // With a new size the styles file has to change, so its bytes are compared only when none was
    // typed. The font file must be the same in each row.
    if (size.isEmpty())
        QCOMPARE(TestSupport::readFile(styles->filePath()), stylesBefore);
    QCOMPARE(TestSupport::readFile(fonts->filePath()), fontsBefore);
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the code moc generates for the test class, which is required because a class with Q_OBJECT is
// declared in a source file here and not in a header.
QTEST_MAIN(TestFontEditors)
#include "tst_fonteditors.moc"
