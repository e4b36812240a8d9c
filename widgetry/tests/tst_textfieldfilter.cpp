/*
 * Checks that text pasted or dropped into the application's text fields loses the characters a
 * saved file cannot hold, before anything reads it. initTestCase() installs the filter on the
 * application once, and it then covers the fields that later tests create. Free helpers build a
 * field from its class name and hide the differences between line edits, text edits and combo
 * boxes. Tests fill the shared clipboard, send real key, menu, drop or mouse events, and compare
 * text, cursor, signals and undo steps.
 */
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "widgetry/Widgets/LineEdit/TextFieldCharacterFilter.h"
#include "zarncommon/Files/FileUtils.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Characters that no saved file can hold, among the words of a paste, and what is kept of them.
const QString withControls = QStringLiteral("a\u0002b\u000Bc") + QChar(0xffff) + QStringLiteral("d");
// The control character U+0002 and U+FFFF vanish, while the vertical tab U+000B turns into a
// space, so the words around it stay apart.
const QString controlsKept = QStringLiteral("ab cd");

// A name that matches none of the branches gives a plain QLineEdit.
std::unique_ptr<QWidget> makeField(const QString &kind)
{
    if (kind == QLatin1String("LineEdit"))
        return std::make_unique<LineEdit>();
    if (kind == QLatin1String("QPlainTextEdit"))
        return std::make_unique<QPlainTextEdit>();
    if (kind == QLatin1String("QTextEdit")) {
        auto edit = std::make_unique<QTextEdit>();
        // With rich text refused, a paste into this field is inserted as plain text.
        edit->setAcceptRichText(false);
        return edit;
    }
    if (kind == QLatin1String("QComboBox")) {
        auto combo = std::make_unique<QComboBox>();
        // A combo box has a line edit only while it is editable; lineEditOf() would return null
        // otherwise.
        combo->setEditable(true);
        return combo;
    }
    return std::make_unique<QLineEdit>();
}

// Null for the text edits, which callers use to choose their branch. A LineEdit passes the cast as
// a QLineEdit. The field keeps ownership.
QLineEdit *lineEditOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

QString textOf(QWidget *field)
{
    if (QLineEdit *line = lineEditOf(field))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    // The last cast is not checked: the helpers take only the kinds that makeField() builds.
    return qobject_cast<QTextEdit *>(field)->toPlainText();
}

int cursorOf(QWidget *field)
{
    if (QLineEdit *line = lineEditOf(field))
        return line->cursorPosition();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->textCursor().position();
    return qobject_cast<QTextEdit *>(field)->textCursor().position();
}

void setTextAndCursor(QWidget *field, const QString &text, int cursor)
{
    if (QLineEdit *line = lineEditOf(field)) {
        line->setText(text);
        // Set after the text, because setText() moves the cursor to the end.
        line->setCursorPosition(cursor);
        return;
    }
    // Generic because QPlainTextEdit and QTextEdit offer the same calls but share no base class
    // that declares them.
    auto setIn = [&](auto *edit) {
        edit->setPlainText(text);
        // textCursor() returns a copy, so moving it has no effect until it is handed back with
        // setTextCursor().
        QTextCursor moved = edit->textCursor();
        moved.setPosition(cursor);
        edit->setTextCursor(moved);
    };
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        setIn(plain);
    else
        setIn(qobject_cast<QTextEdit *>(field));
}

// Where Qt delivers what the pointer brings: the line edit, or the text edit's viewport.
QWidget *pointerTarget(QWidget *field)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
        return area->viewport();
    return field;
}

// In the coordinates of pointerTarget(): a text edit's cursorRect() is relative to its viewport, a
// line edit's rectangle to the line edit. Events sent to that target at this point land where the
// cursor is.
QPoint cursorPoint(QWidget *field)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->cursorRect().center();
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return rich->cursorRect().center();
    return lineEditOf(field)->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

// Opens the field's context menu as a right click does and triggers its paste action.
bool pasteThroughContextMenu(QWidget *field)
{
    QWidget *target = pointerTarget(field);
    const QPoint at = cursorPoint(field);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &click);
    // Closing or triggering may delete the menu, so it is held in a QPointer and tested again
    // before close().
    QPointer<QMenu> menu = target->findChild<QMenu *>();
    if (!menu)
        return false;
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        // Only the start is compared, since the label can carry a shortcut after the word. This
        // expects Qt's untranslated texts.
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    if (paste)
        paste->trigger();
    if (menu)
        menu->close();
    // The action may be gone with its menu by now; the pointer is only tested for null, not
    // followed.
    return paste;
}

// Drops the text at the field's cursor. The application hands a drop only to the widget that
// accepted the drag's entry.
bool dropText(QWidget *field, const QString &text)
{
    QWidget *target = pointerTarget(field);
    const QPoint at = cursorPoint(field);
    // Neither event owns the data. It can live on the stack because both events are delivered
    // before this function returns.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A refused entry ends the attempt, as it would for a real drag, so the caller sees false and
    // no drop is sent.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

class TestTextFieldFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRoadBringsTheKeptText_data();
    void everyRoadBringsTheKeptText();
    void pasteIsOneUndoStep_data();
    void pasteIsOneUndoStep();
    void validatorRatesTheKeptText_data();
    void validatorRatesTheKeptText();
    void slotsConnectedLateSeeOnlyTheKeptText();
    void middleClickPasteKeepsWhatAFileCanHold_data();
    void middleClickPasteKeepsWhatAFileCanHold();
};

// Qt Test runs this before the other tests. The second install must add nothing, which the count
// of the application's filter children shows.
void TestTextFieldFilter::initTestCase()
{
    TextFieldCharacterFilter::install(qApp);
    TextFieldCharacterFilter::install(qApp);
    QCOMPARE(qApp->findChildren<TextFieldCharacterFilter *>().size(), 1);
}

void TestTextFieldFilter::everyRoadBringsTheKeptText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    // Each road gets a row of its own, named after field and road, with the same paste and the
    // same expected text.
    const auto rows = [](const QString &field, const QStringList &roads) {
        for (const QString &road : roads)
            QTest::addRow("%s, %s", qPrintable(field), qPrintable(road)) << field << road << withControls << controlsKept;
    };
    rows(QStringLiteral("QLineEdit"), {"ctrl+v", "shift+insert", "menu", "drop"});
    rows(QStringLiteral("LineEdit"), {"ctrl+v", "menu", "drop"});
    rows(QStringLiteral("QPlainTextEdit"), {"ctrl+v", "shift+insert", "menu", "drop"});
    rows(QStringLiteral("QTextEdit"), {"ctrl+v", "menu"});
    // Qt Test stores a plain string literal as a QString, so these rows fit the QString columns.
    QTest::newRow("editable QComboBox, ctrl+v") << "QComboBox" << "ctrl+v" << withControls << controlsKept;
    // The emoji lies outside the 16-bit range and takes two QChars. Both halves have to survive,
    // and the cursor check counts them as two.
    QTest::newRow("QLineEdit, nothing to leave out")
        << "QLineEdit" << "ctrl+v" << QStringLiteral("plain \U0001F600") << QStringLiteral("plain \U0001F600");
    // A line break is text a file can hold, so a multi-line field keeps it.
    QTest::newRow("QPlainTextEdit, nothing to leave out")
        << "QPlainTextEdit" << "menu" << QStringLiteral("two\nlines") << QStringLiteral("two\nlines");
}

// Pasted or dropped into any text field of the application, the field shows what a file can
// hold, the cursor after it, and a line edit's textEdited() says so last.
void TestTextFieldFilter::everyRoadBringsTheKeptText()
{
    QFETCH(QString, field);
    QFETCH(QString, road);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    const std::unique_ptr<QWidget> edit = makeField(field);
    // Null for the text edits, which have no textEdited(); the spy is then left out and the last
    // checks are skipped.
    QLineEdit *line = lineEditOf(edit.get());
    // Connected before the field is first shown, as the window that owns it does.
    std::unique_ptr<QSignalSpy> edited(line ? new QSignalSpy(line, &QLineEdit::textEdited) : nullptr);
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
    // The cursor between the brackets shows that the paste goes in at the cursor and leaves the
    // text on both sides alone.
    setTextAndCursor(edit.get(), QStringLiteral("[]"), 1);
    // The drop road does not use the clipboard: dropText() brings its own data.
    QApplication::clipboard()->setText(pasted);

    if (road == QLatin1String("ctrl+v")) {
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    } else if (road == QLatin1String("shift+insert")) {
        QTest::keyClick(edit.get(), Qt::Key_Insert, Qt::ShiftModifier);
    } else if (road == QLatin1String("menu")) {
        QVERIFY(pasteThroughContextMenu(edit.get()));
    } else {
        QVERIFY(dropText(edit.get(), pasted));
    }

    const QString expected = QLatin1Char('[') + shown + QLatin1Char(']');
    QCOMPARE(textOf(edit.get()), expected);
    // Right behind the inserted text: "ab cd" has 5 characters, so the cursor is at 6, before the
    // closing bracket.
    QCOMPARE(cursorOf(edit.get()), 1 + shown.size());
    if (edited) {
        // The number of signals is left open here; what counts is that the last one carries the
        // final text.
        QVERIFY(!edited->isEmpty());
        QCOMPARE(edited->last().first().toString(), expected);
    }
}

void TestTextFieldFilter::pasteIsOneUndoStep_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("overSelection");
    QTest::addColumn<QString>("shown");

    // The ordinary pastes are Qt's own, the measure of the others.
    QTest::newRow("QLineEdit, ordinary paste") << "QLineEdit" << "x y" << false << "abx y";
    // The raw paste is filtered to "x y", which after the typed "ab" gives "abx y", the same as
    // the ordinary paste.
    QTest::newRow("QLineEdit") << "QLineEdit" << "\u0002x\u000By" << false << "abx y";
    // Everything is selected first, so the paste replaces "ab" and only "x y" is left.
    QTest::newRow("QLineEdit, over a selection") << "QLineEdit" << "\u0002x\u000By" << true << "x y";
    QTest::newRow("LineEdit, ordinary paste") << "LineEdit" << "x y" << false << "abx y";
    QTest::newRow("LineEdit") << "LineEdit" << "\u0002x\u000By" << false << "abx y";
    QTest::newRow("QPlainTextEdit, ordinary paste") << "QPlainTextEdit" << "x y" << false << "abx y";
    QTest::newRow("QPlainTextEdit") << "QPlainTextEdit" << "\u0002x\u000By" << false << "abx y";
    QTest::newRow("QPlainTextEdit, over a selection") << "QPlainTextEdit" << "\u0002x\u000By" << true << "x y";
}

// Undo takes back the paste alone: the typing before it stays. A line edit ends the paste's
// step after it too, where a text edit joins the typing that follows to it, as their own pastes
// do. A second paste after an undo does the same.
void TestTextFieldFilter::pasteIsOneUndoStep()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(bool, overSelection);
    QFETCH(QString, shown);
    const std::unique_ptr<QWidget> edit = makeField(field);
    // True for the line edits, whose pointer is not null.
    const bool typingAfterIsAStep = lineEditOf(edit.get());
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
    QApplication::clipboard()->setText(pasted);

    // Typed with keys, not set by code, so that it forms an undo step of its own before the paste.
    QTest::keyClicks(edit.get(), QStringLiteral("ab"));
    // The second round starts from "ab" again, which the last check of the first round has made
    // sure of.
    for (int round = 0; round < 2; ++round) {
        if (overSelection)
            QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(textOf(edit.get()), shown);
        QTest::keyClicks(edit.get(), QStringLiteral("c"));
        QCOMPARE(textOf(edit.get()), shown + QLatin1Char('c'));
        // In a line edit this takes back only the "c", and the paste needs a second undo. In a
        // text edit the "c" has joined the paste, and one undo removes both.
        QTest::keyClick(edit.get(), Qt::Key_Z, Qt::ControlModifier);
        if (typingAfterIsAStep) {
            QCOMPARE(textOf(edit.get()), shown);
            QTest::keyClick(edit.get(), Qt::Key_Z, Qt::ControlModifier);
        }
        // Holds after a paste over a selection too: removing the old text and inserting the new
        // one count as a single step.
        QCOMPARE(textOf(edit.get()), QStringLiteral("ab"));
    }
}

void TestTextFieldFilter::validatorRatesTheKeptText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");

    // The project name's rule: letters, digits, spaces, brackets, "-" and "_".
    QTest::newRow("QLineEdit, kept text valid") << "QLineEdit" << "new\u000Bsite\u0002" << false;
    // Filtering removes only U+0002. The slash stays and breaks the rule, so the whole paste is
    // refused and the field keeps "My ".
    QTest::newRow("QLineEdit, kept text invalid") << "QLineEdit" << "new/site\u0002" << true;
    QTest::newRow("LineEdit, kept text valid") << "LineEdit" << "new\u000Bsite\u0002" << false;
    QTest::newRow("LineEdit, kept text invalid") << "LineEdit" << "new/site\u0002" << true;
}

void TestTextFieldFilter::validatorRatesTheKeptText()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(bool, refused);
    const std::unique_ptr<QWidget> edit = makeField(field);
    QLineEdit *line = lineEditOf(edit.get());
    // The line edit is the validator's parent and deletes it; setValidator() alone does not take
    // ownership.
    line->setValidator(new QRegExpValidator(QRegExp(FileUtils::regExpFilename()), line));
    // The cast is null for a plain QLineEdit, so this setting reaches the LineEdit rows only.
    if (auto *own = qobject_cast<LineEdit *>(line))
        own->setToolTipValidatorHandling(false);
    // setText() leaves the cursor at the end, so the paste is appended: "My " and "new site" make
    // "My new site".
    line->setText(QStringLiteral("My "));
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
    QSignalSpy rejected(line, &QLineEdit::inputRejected);
    QApplication::clipboard()->setText(pasted);

    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line->text(), refused ? QStringLiteral("My ") : QStringLiteral("My new site"));
    // The valid rows contain control characters that the rule does not allow. No rejection there
    // means that the validator was asked about the filtered text, not the raw one.
    QCOMPARE(rejected.isEmpty(), !refused);
}

// Whatever the order its slots were connected in, every reader of a field sees the kept text
// only: one textEdited(), one textChanged(), both with it.
void TestTextFieldFilter::slotsConnectedLateSeeOnlyTheKeptText()
{
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Connected after the field is shown, unlike in everyRoadBringsTheKeptText(), where the spy
    // comes first.
    QSignalSpy edited(&edit, &QLineEdit::textEdited);
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    QApplication::clipboard()->setText(withControls);

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), controlsKept);
    // Exactly one signal. Inserting the raw text and correcting it afterwards would give a second
    // one, and the first would carry the unwanted characters.
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first().first().toString(), controlsKept);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), controlsKept);
}

void TestTextFieldFilter::middleClickPasteKeepsWhatAFileCanHold_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("QLineEdit") << "QLineEdit";
    QTest::newRow("LineEdit") << "LineEdit";
    QTest::newRow("QPlainTextEdit") << "QPlainTextEdit";
}

// A middle click pastes the selection where the clipboard has one (X11).
void TestTextFieldFilter::middleClickPasteKeepsWhatAFileCanHold()
{
    if (!QApplication::clipboard()->supportsSelection()) {
        // With SL_X11_RUN set, a missing selection clipboard is a failure and not a skip, so that
        // run cannot pass without trying the middle click.
        if (!qEnvironmentVariableIsEmpty("SL_X11_RUN"))
            QFAIL("the X11 run has no selection clipboard");
        QSKIP("the selection clipboard is tried in the X11 run");
    }
    QFETCH(QString, field);
    const std::unique_ptr<QWidget> edit = makeField(field);
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
    setTextAndCursor(edit.get(), QStringLiteral("[]"), 1);
    // Written to the selection, which is separate from the clipboard that Ctrl+V reads.
    QApplication::clipboard()->setText(withControls, QClipboard::Selection);

    // The click is made at the cursor, so the text goes between the brackets even if the click
    // itself moves the cursor.
    QTest::mouseClick(pointerTarget(edit.get()), Qt::MiddleButton, Qt::NoModifier, cursorPoint(edit.get()));
    QCOMPARE(textOf(edit.get()), QLatin1Char('[') + controlsKept + QLatin1Char(']'));
}

QTEST_MAIN(TestTextFieldFilter)
#include "tst_textfieldfilter.moc"
