/*
 * Checks how LineEdit filters what the user enters, and how SearchLineEdit delays and splits a
 * search text. Typed keys and pastes are sent as real events, through the keyboard, the context
 * menu or the middle button, and the tests compare the resulting text, the rejections, the tooltip
 * and the count of modified signals. The paste tests share the system clipboard, so each sets it
 * just before pasting. The search tests watch the single-shot timer inside the widget to tell a
 * pending signal from one already sent.
 */
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QIntValidator>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QRegularExpressionValidator>
#include <QtTest>

namespace {

// Digits only, at most a top value: anything else is Invalid (QIntValidator would rate an
// out-of-range value with as many digits as the top one Intermediate).
class StrictIntValidator : public QValidator
{
public:
    StrictIntValidator(int top, QObject *parent)
        : QValidator(parent)
        , mTop(top)
    {
    }

    // With a top of 100, "100" is Acceptable and "105" is Invalid, as are "a" and "-1". The cursor
    // position is not used and the input is left unchanged.
    State validate(QString &input, int &) const override
    {
        // An empty text is Intermediate rather than Invalid, so that a field can be emptied and
        // typed into again.
        if (input.isEmpty())
            return Intermediate;
        bool ok = false;
        const int value = input.toInt(&ok);
        return ok && value >= 0 && value <= mTop ? Acceptable : Invalid;
    }

private:
    // Inclusive: the top value itself is accepted.
    int mTop;
};

} // namespace

class TestLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void typingIsValidatedBeforeInsertion_data();
    void typingIsValidatedBeforeInsertion();
    void refusedInputWithoutTooltipHandling();
    void refusedInputShowsTheHintAlone();
    void outOfRangeWithQIntValidator();
    void pasteIsCleaned_data();
    void pasteIsCleaned();
    void pasteIsValidated();
    void pastedBlankStaysWhereATypedOneDoes_data();
    void pastedBlankStaysWhereATypedOneDoes();
    void pasteOfNothingKeepsTheSelection_data();
    void pasteOfNothingKeepsTheSelection();
    void readOnlyFieldKeepsItsText();
    void modifiedFollowsUserEditsOnly();
    void suffixReservesRoomAndPaints();
    void stringEditToDouble_data();
    void stringEditToDouble();

    void searchSignalsOnceAfterPause();
    void searchClearWithoutSignal();
    void searchIconLeavesRoom();
    void basicSplitWords_data();
    void basicSplitWords();

private:
    // Shared by the paste tests. A QVERIFY that fails in it marks the test as failed but leaves
    // only this helper, so the caller goes on.
    static void pasteThroughContextMenu(LineEdit &edit);
};

// The rows are judged on the text as it would become. "5" after "10" gives "105", over the top of
// 100, and is refused; "0" at position 1 gives "100" and passes. In the first row the selected
// "10" must not count, since "107" would be refused where "7" is fine. The cursor column is
// ignored when selectAll is set.
void TestLineEdit::typingIsValidatedBeforeInsertion_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");

    QTest::newRow("selection replaced") << "10" << true << 2 << "7" << "7" << false;
    QTest::newRow("appended over the top") << "10" << false << 2 << "5" << "10" << true;
    QTest::newRow("inserted in the middle") << "10" << false << 1 << "0" << "100" << false;
    QTest::newRow("letter refused") << "" << false << 0 << "a" << "" << true;
}

void TestLineEdit::typingIsValidatedBeforeInsertion()
{
    QFETCH(QString, initial);
    QFETCH(bool, selectAll);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, refused);

    QWidget window;
    LineEdit edit(&window);
    // The validator's parent is the field, which therefore deletes it.
    edit.setValidator(new StrictIntValidator(100, &edit));
    edit.setText(initial);
    if (selectAll)
        edit.selectAll();
    else
        edit.setCursorPosition(cursor);
    window.show();
    // Drops a tip that an earlier row may have left, which would otherwise be mistaken for one of
    // this row.
    QToolTip::hideText();
    QSignalSpy rejected(&edit, &QLineEdit::inputRejected);

    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(rejected.count(), refused ? 1 : 0);
    if (refused) {
        // Polls for the tip instead of testing once, as it may not be visible at the moment the
        // key event returns.
        QTRY_VERIFY(QToolTip::isVisible());
        // The text shown when no hint has been set with setAcceptedInputHint().
        QCOMPARE(QToolTip::text(), QStringLiteral("QLineEdit validator : Wrong input!"));
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    QToolTip::hideText();
}

void TestLineEdit::refusedInputWithoutTooltipHandling()
{
    QWidget window;
    LineEdit edit(&window);
    // Turns off only the tooltip. The validator still blocks the key, so the text stays "10".
    edit.setToolTipValidatorHandling(false);
    edit.setValidator(new StrictIntValidator(100, &edit));
    edit.setText("10");
    window.show();
    QToolTip::hideText();

    QTest::keyClick(&edit, Qt::Key_5);
    QCOMPARE(edit.text(), QStringLiteral("10"));
    QVERIFY(!QToolTip::isVisible());
}

void TestLineEdit::refusedInputShowsTheHintAlone()
{
    const QString hint = QStringLiteral("A file name takes only letters, digits, \"-\" and \"_\".");
    QWidget window;
    LineEdit edit(&window);
    // The pattern has no blank in it, so the space typed below is refused even in an empty field.
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-z_-]*")), &edit));
    edit.setAcceptedInputHint(hint);
    window.show();
    QToolTip::hideText();

    QTest::keyClick(&edit, Qt::Key_Space);
    QVERIFY(edit.text().isEmpty());
    QTRY_VERIFY(QToolTip::isVisible());
    // Compares the whole text: the hint replaces the general message and is not added to it.
    QCOMPARE(QToolTip::text(), hint);
    QToolTip::hideText();
}

void TestLineEdit::outOfRangeWithQIntValidator()
{
    // The future text is what the validator rates: "105" is Intermediate for QIntValidator
    // and "1050" Invalid.
    LineEdit edit;
    edit.setToolTipValidatorHandling(false);
    edit.setValidator(new QIntValidator(0, 100, &edit));
    edit.setText("10");
    QTest::keyClick(&edit, Qt::Key_5);
    // An Intermediate rating lets the character in; only Invalid blocks it. A field with a
    // QIntValidator can thus hold a value above its top.
    QCOMPARE(edit.text(), QStringLiteral("105"));
    QTest::keyClick(&edit, Qt::Key_0);
    QCOMPARE(edit.text(), QStringLiteral("105"));
}

void TestLineEdit::pasteThroughContextMenu(LineEdit &edit)
{
    // Polishing the standard menu is what rewires its paste action.
    QScopedPointer<QMenu> menu(edit.createStandardContextMenu());
    // Triggers the polishing without having to show the menu, which would need a real popup.
    menu->ensurePolished();
    const QList<QAction *> actions = menu->actions();
    QVERIFY(actions.size() > 5);
    // Position 5 is Paste in the standard menu of a writable QLineEdit: Undo, Redo, a separator,
    // Cut, Copy, Paste. The separator counts as an action.
    actions.at(5)->trigger();
}

// The same clipboard text "  a   b " goes through both roads. With the fixup each run of blanks
// shrinks to one, giving " a b "; without it the text arrives as it is.
void TestLineEdit::pasteIsCleaned_data()
{
    QTest::addColumn<bool>("contextMenu");
    QTest::addColumn<bool>("fixup");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ctrl+v cleaned") << false << true << " a b ";
    QTest::newRow("ctrl+v verbatim") << false << false << "  a   b ";
    QTest::newRow("context menu cleaned") << true << true << " a b ";
    QTest::newRow("context menu verbatim") << true << false << "  a   b ";
}

void TestLineEdit::pasteIsCleaned()
{
    QFETCH(bool, contextMenu);
    QFETCH(bool, fixup);
    QFETCH(QString, expected);

    LineEdit edit;
    edit.setPasteFixupHandling(fixup);
    QApplication::clipboard()->setText(QStringLiteral("  a   b "));
    QSignalSpy modified(&edit, &LineEdit::modified);

    if (contextMenu)
        pasteThroughContextMenu(edit);
    else
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(edit.text(), expected);
    // One signal for the whole paste, however many characters it brings.
    QCOMPARE(modified.count(), 1);
}

void TestLineEdit::pasteIsValidated()
{
    LineEdit edit;
    edit.setValidator(new StrictIntValidator(100, &edit));
    edit.setText("1");
    // Pasted behind "1" this would make a number over 100, so the paste is refused as a whole:
    // nothing is inserted, not even the digits that would still fit.
    QApplication::clipboard()->setText(QStringLiteral(" 234 "));
    QSignalSpy rejected(&edit, &QLineEdit::inputRejected);

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    QCOMPARE(rejected.count(), 1);

    QApplication::clipboard()->setText(QStringLiteral(" 2 "));
    pasteThroughContextMenu(edit);
    // The blanks around the 2 are dropped, since "1 2 " would not be a number for the validator,
    // and the bare digit gives "12".
    QCOMPARE(edit.text(), QStringLiteral("12"));
}

// The columns give the road of the paste, the validator pattern, the text and cursor before it,
// the pasted text and the result.
void TestLineEdit::pastedBlankStaysWhereATypedOneDoes_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("noBlank"); // a validator's pattern refusing blanks, or empty
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    // The two main cases are repeated for every road, and the road goes into the row name to keep
    // the names distinct.
    for (const char *road : {"ctrl+v", "menu", "middle click"}) {
        QTest::addRow("%s, blank before, after the words", road)
            << road << "" << "Tback" << 5 << " Tesc" << "Tback Tesc";
        QTest::addRow("%s, blank refused there: trimmed", road)
            << road << "[^ ]*" << "Tback" << 5 << " Tesc " << "TbackTesc";
    }
    QTest::newRow("blank after, before the words") << "ctrl+v" << "" << "Tback" << 0 << "Tesc " << "Tesc Tback";
    // A mixed run counts as one blank: line break, tab and space before "Tesc" become a single
    // space.
    QTest::newRow("line break and tab before") << "ctrl+v" << "" << "Tback" << 5 << "\n\t Tesc" << "Tback Tesc";
    QTest::newRow("middle click, line break before")
        << "middle click" << "" << "Tback" << 5 << "\nTesc" << "Tback Tesc";
    // "  x  y " shrinks to " x y ", and put between "a" and "b" it gives "a x y b", with one blank
    // kept at each end.
    QTest::newRow("blanks at both ends, in the middle") << "ctrl+v" << "" << "ab" << 1 << "  x  y " << "a x y b";
}

// The blanks at the ends of a paste stay as one, where a typed blank would; runs of blanks and
// line breaks within become one space. Every road of a paste, the middle click on the selection
// (X11) too, is one undo step.
void TestLineEdit::pastedBlankStaysWhereATypedOneDoes()
{
    QFETCH(QString, road);
    QFETCH(QString, noBlank);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    const bool middleClick = road == QLatin1String("middle click");
    // Only some platforms have a selection clipboard. Elsewhere the row is skipped, unless
    // SL_X11_RUN is set: then a missing clipboard is a failure, so that run cannot pass by
    // skipping.
    if (middleClick && !QApplication::clipboard()->supportsSelection()) {
        if (!qEnvironmentVariableIsEmpty("SL_X11_RUN"))
            QFAIL("the X11 run has no selection clipboard");
        QSKIP("the selection clipboard is tried in the X11 run");
    }

    LineEdit edit;
    if (!noBlank.isEmpty())
        edit.setValidator(new QRegularExpressionValidator(QRegularExpression(noBlank), &edit));
    edit.setText(before);
    edit.setCursorPosition(cursor);
    // Where the paste goes, a typed blank is taken exactly when the field takes blanks.
    {
        // A second field in the same state serves as the yardstick: typing a space there shows
        // whether the blank is allowed. It borrows the validator owned by edit, which outlives it.
        LineEdit typed;
        typed.setValidator(edit.validator());
        typed.setText(before);
        typed.setCursorPosition(cursor);
        QTest::keyClick(&typed, Qt::Key_Space);
        // Without a pattern "Tback" grows from 5 to 6 characters; with "[^ ]*" it stays at 5.
        QCOMPARE(typed.text().size(), before.size() + (noBlank.isEmpty() ? 1 : 0));
    }
    QSignalSpy modified(&edit, &LineEdit::modified);

    if (middleClick) {
        // The click is aimed at a position in the field, so the field has to be shown and laid out
        // first.
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QApplication::clipboard()->setText(pasted, QClipboard::Selection);
        // A middle click pastes where it lands, so it is aimed at the cursor's own rectangle to
        // keep the insertion point given by the row.
        const QPoint point = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QTest::mouseClick(&edit, Qt::MiddleButton, Qt::NoModifier, point);
    } else {
        QApplication::clipboard()->setText(pasted);
        if (road == QLatin1String("menu"))
            pasteThroughContextMenu(edit);
        else
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }

    QCOMPARE(edit.text(), expected);
    QCOMPARE(modified.count(), 1);
    // A single undo must bring back the whole former text; a paste made of several steps would
    // leave part of it behind.
    edit.undo();
    QCOMPARE(edit.text(), before);
}

// The first three rows hold nothing but whitespace, vertical tab and form feed included, which the
// fixup reduces to nothing. The last one holds control characters, which are removed even with the
// fixup switched off.
void TestLineEdit::pasteOfNothingKeepsTheSelection_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("fixup");

    QTest::newRow("blanks, fixed up") << QStringLiteral("   ") << true;
    QTest::newRow("vertical tab and form feed, fixed up") << QStringLiteral("\v\f") << true;
    QTest::newRow("blanks and a form feed, fixed up") << QStringLiteral(" \f ") << true;
    QTest::newRow("characters no file holds") << QStringLiteral("\x01\x02") << false;
}

// What the paste keeps once cleaned and fixed up is nothing: the selected words stay.
void TestLineEdit::pasteOfNothingKeepsTheSelection()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, fixup);

    LineEdit edit;
    edit.setPasteFixupHandling(fixup);
    edit.setText(QStringLiteral("keep these words"));
    // "keep " takes positions 0 to 4, so five characters from position 5 select "these". A paste
    // normally replaces a selection, which is what an empty result must not do.
    edit.setSelection(5, 5);
    QApplication::clipboard()->setText(clipboard);
    QSignalSpy modified(&edit, &LineEdit::modified);

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("keep these words"));
    QCOMPARE(edit.selectedText(), QStringLiteral("these"));
    // The keyboard paste left the selection in place, so the menu paste starts from the same state
    // and is tested on it too.
    pasteThroughContextMenu(edit);
    QCOMPARE(edit.text(), QStringLiteral("keep these words"));
    QCOMPARE(modified.count(), 0);
}

// A read-only field must ignore typing and pasting by every road while selection and cursor
// movement go on working.
void TestLineEdit::readOnlyFieldKeepsItsText()
{
    LineEdit edit;
    edit.setText("fixed");
    edit.setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QSignalSpy modified(&edit, &LineEdit::modified);

    QTest::keyClicks(&edit, "xy");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("fixed"));

    // Its standard menu keeps its own actions: select-all still selects.
    QScopedPointer<QMenu> menu(edit.createStandardContextMenu());
    // The standard menu of a read-only QLineEdit has fewer entries than a writable one, so
    // position 5 cannot be taken for Paste and its actions must not be rewired.
    menu->ensurePolished();
    // Triggers all entries, whatever they are: none may change the text or emit modified, and the
    // selection must be there afterwards.
    for (QAction *action : menu->actions())
        action->trigger();
    QCOMPARE(edit.text(), QStringLiteral("fixed"));
    QCOMPARE(edit.selectedText(), QStringLiteral("fixed"));
    QCOMPARE(modified.count(), 0);

    // Navigation still reaches the base handler.
    edit.setCursorPosition(5);
    // Starts from position 5, the end of "fixed", so that reaching 0 shows that the key had an
    // effect.
    QTest::keyClick(&edit, Qt::Key_Home);
    QCOMPARE(edit.cursorPosition(), 0);
}

// Counts one signal per edit made by the user: none for setText(), three for "abc", a fourth for
// the Backspace, and none for Ctrl+A.
void TestLineEdit::modifiedFollowsUserEditsOnly()
{
    LineEdit edit;
    QSignalSpy modified(&edit, &LineEdit::modified);

    edit.setText("programmatic");
    QCOMPARE(modified.count(), 0);

    edit.end(false);
    QTest::keyClicks(&edit, "abc");
    QCOMPARE(modified.count(), 3);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(modified.count(), 4);
    QCOMPARE(edit.text(), QStringLiteral("programmaticab"));
    // A shortcut with Control is not a typed character.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(modified.count(), 4);
}

void TestLineEdit::suffixReservesRoomAndPaints()
{
    LineEdit edit;
    edit.resize(200, 30);
    // Kept because the margins need not be zero to begin with; the suffix must add to them and
    // later give back exactly these values.
    const QMargins initial = edit.textMargins();

    edit.setSuffixe("kg");
    QCOMPARE(edit.suffix(), QStringLiteral("kg"));
    // The room is the width of the text plus 4 pixels, taken on the right side only.
    const int width = edit.fontMetrics().horizontalAdvance("kg") + 4;
    QCOMPARE(edit.textMargins().right(), initial.right() + width);
    QCOMPARE(edit.textMargins().left(), initial.left());

    // The pixel tested is in the first column of the suffix box: for a box 20 wide in this field
    // of 200, that is 200 - 1 - 20 + 1 = 180.
    const QImage image = edit.grab().toImage();
    // A corner of the suffix box, away from its centred text.
    QCOMPARE(image.pixelColor(edit.width() - 1 - width + 1, 2), QColor("#fafbfc"));

    edit.setSuffixe(QString());
    // Clearing the suffix returns the reserved room, so setting suffixes one after another does
    // not add up.
    QCOMPARE(edit.textMargins(), initial);

    edit.setCurrencySuffixe("EUR");
    QCOMPARE(edit.suffix(), QStringLiteral("€"));
    // A code without a known symbol gives an empty suffix and also removes the € set before,
    // instead of showing the code itself.
    edit.setCurrencySuffixe("XYZ");
    QVERIFY(edit.suffix().isEmpty());
    QCOMPARE(edit.textMargins(), initial);
}

// Comma and point both serve as the decimal mark, so "3,5" and "3.5" are equal. A text with both,
// such as "1,000.5", is not read as a thousand but fails, with the value 0.
void TestLineEdit::stringEditToDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");

    QTest::newRow("comma") << "3,5" << 3.5 << true;
    QTest::newRow("point") << "3.5" << 3.5 << true;
    QTest::newRow("thousands separator") << "1,000.5" << 0.0 << false;
    QTest::newRow("not a number") << "abc" << 0.0 << false;
}

void TestLineEdit::stringEditToDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, ok);

    // Starts as the opposite of what is expected, so the test fails if the function does not write
    // the flag.
    bool converted = !ok;
    QCOMPARE(LineEdit::stringEditToDouble(text, &converted), value);
    QCOMPARE(converted, ok);
}

void TestLineEdit::searchSignalsOnceAfterPause()
{
    SearchLineEdit search;
    // The timer is found as a child object of the widget, which lets the test see a pending signal
    // without waiting for it.
    auto *timer = search.findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 300);
    QVERIFY(timer->isSingleShot());
    QSignalSpy changed(&search, &SearchLineEdit::textChanged);

    // Three keys in quick succession must not send anything yet; they only leave the timer
    // running.
    QTest::keyClicks(search.lineEdit(), "abc");
    QCOMPARE(changed.count(), 0);
    QVERIFY(timer->isActive());

    // The limit is far above the 300 ms interval to allow for a slow machine; wait() returns as
    // soon as the signal comes.
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("abc"));
    QVERIFY(!timer->isActive());

    // A text set by the program takes the same delayed path as typing: nothing at once, then one
    // signal.
    search.setText("other");
    QCOMPARE(changed.count(), 1);
    QVERIFY(changed.wait(5000));
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("other"));
    QCOMPARE(search.lineEdit()->height(), 30);
}

void TestLineEdit::searchClearWithoutSignal()
{
    SearchLineEdit search;
    auto *timer = search.findChild<QTimer *>();
    QVERIFY(timer);
    search.setText("query");
    QVERIFY(timer->isActive());
    // setText() has just started the timer. It is stopped here so that the check at the end can
    // only find it active if clearWithoutSignal() started it.
    timer->stop();

    search.clearWithoutSignal();
    QVERIFY(search.text().isEmpty());
    QVERIFY(!timer->isActive());
}

void TestLineEdit::searchIconLeavesRoom()
{
    SearchLineEdit search;
    QPointer<PrivateLineEditSearch> field = search.lineEdit();
    QVERIFY(field);
    // Read before the height is set and the widget shown. The left margin then has to grow by 40,
    // the same as the height, which gives the icon a square place.
    const int leftBefore = field->textMargins().left();
    search.setSearchHeight(40);
    search.show();
    QCOMPARE(field->height(), 40);
    QCOMPARE(field->textMargins().left(), leftBefore + 40);
    QVERIFY(field->isClearButtonEnabled());
    QCOMPARE(field->placeholderText(), QStringLiteral("Search placeholder"));
}

// The expected lists are in sorted order. Words are lower-cased and repeated ones kept once: "Été"
// and "ÉTÉ" both become "ete". Hyphens and punctuation separate words, whereas an underscore
// simply vanishes and joins "foo_bar" into "foobar".
void TestLineEdit::basicSplitWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("accents and duplicates")
        << QStringLiteral("Été déjà-vu ÉTÉ") << QStringList{"deja", "ete", "vu"};
    QTest::newRow("underscore dropped") << "foo_bar" << QStringList{"foobar"};
    QTest::newRow("punctuation splits") << "  one,two;  three! " << QStringList{"one", "three", "two"};
    // Only the Latin-1 letter loses its accent: the ó becomes o, while ł and ź lie beyond that
    // range and are just lower-cased.
    QTest::newRow("beyond latin-1 kept") << QStringLiteral("Łódź") << QStringList{QStringLiteral("łodź")};
    QTest::newRow("empty") << "" << QStringList();
}

void TestLineEdit::basicSplitWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);

    QStringList result = SearchLineEdit::basicSplitWords(text);
    // Sorted before comparing, so the test does not depend on the order in which the words are
    // returned.
    result.sort();
    QCOMPARE(result, words);
}

// Provides main() with the QApplication that the widgets and the clipboard need.
QTEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"
