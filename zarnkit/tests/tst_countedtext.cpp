/*
 * Checks a text field that shows a counter of the form "length / maximum" and cuts text that goes
 * past the maximum. The tests drive the field itself, reach its inner editor, button and labels
 * through findChild, then compare the text and the counter. A modal window is answered by a
 * function given to DialogBase::setTestAnswerer, so one click on the edit button runs a whole
 * dialog without a user. Methods ending in _data supply the rows, and the test of the same name
 * runs once per row.
 */
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/CountedTextField/PlainTextEdit.h"
#include "zarnkit/CountedTextField/PlainTextEditDialog.h"
#include "zarnkit/CountedTextField/TextEditorCMS.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds the counter by its " / " separator among the labels below the field. An empty result means
// that no label matched, which makes the comparison in the caller fail.
QString counterText(TextEditorCMS &field)
{
    const auto labels = field.findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->text().contains(QLatin1String(" / ")))
            return label->text();
    }
    return QString();
}

// Takes the first label that is not the counter. The counter must therefore already hold its " / "
// text when this is called, and a further plain label in the field could be returned in place of
// the marker.
QLabel *markerLabel(TextEditorCMS &field)
{
    const auto labels = field.findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->text().contains(QLatin1String(" / ")))
            return label;
    }
    return nullptr;
}

} // namespace

class TestCountedText : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void counterAndLimit_data();
    void counterAndLimit();
    void pasteBeyondMaximumKeepsTheStart();
    void loweredMaximumCutsOnlyAtNextChange();
    void editWindow_data();
    void editWindow();
    void markerStaysOnceShown();
};

void TestCountedText::cleanup()
{
    // The answerer in editWindow captures that test's locals by reference, so it must not stay
    // installed after the test has returned.
    DialogBase::setTestAnswerer({});
}

void TestCountedText::counterAndLimit_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("counter");

    // -1 switches the limit off but is still printed as the maximum: 18 characters give "18 / -1".
    QTest::newRow("no maximum never cuts") << -1 << "a long enough text" << "a long enough text" << "18 / -1";
    QTest::newRow("empty without maximum") << -1 << "" << "" << "0 / -1";
    QTest::newRow("under the maximum") << 10 << "hello" << "hello" << "5 / 10";
    QTest::newRow("exactly the maximum") << 5 << "hello" << "hello" << "5 / 5";
    QTest::newRow("over the maximum keeps the start") << 3 << "hello" << "hel" << "3 / 3";
    QTest::newRow("maximum zero holds nothing") << 0 << "abc" << "" << "0 / 0";
    // "a\nb\nc" has five characters, so the cut to four ends just after the second line feed.
    QTest::newRow("line feeds count") << 4 << "a\nb\nc" << "a\nb\n" << "4 / 4";
    // Cutting one code unit of "😀" would leave half a character behind.
    QTest::newRow("no half surrogate pair") << 2 << QStringLiteral("a\U0001F600") << "a" << "1 / 2";
    // The emoji takes two UTF-16 code units; with the "a" the text is 3 long and just fits.
    QTest::newRow("whole surrogate pair fits") << 3 << QStringLiteral("a\U0001F600") << QStringLiteral("a\U0001F600")
                                                << "3 / 3";
}

void TestCountedText::counterAndLimit()
{
    QFETCH(int, max);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, counter);

    TextEditorCMS field;
    // The maximum has to be set before the text: lowering it afterwards cuts nothing until the
    // next change.
    field.setMaxLength(max);
    QCOMPARE(field.maxChar(), max);
    field.setText(text);
    QCOMPARE(field.toText(), kept);
    QCOMPARE(field.bindValue(), QVariant(kept));
    QCOMPARE(counterText(field), counter);
}

void TestCountedText::pasteBeyondMaximumKeepsTheStart()
{
    TextEditorCMS field;
    field.setMaxLength(5);
    auto *edit = field.findChild<PlainTextEdit *>();
    QVERIFY(edit);
    QSignalSpy editModified(edit, &PlainTextEdit::modified);
    QSignalSpy fieldModified(&field, &FormWidgetBindable::modified);

    QApplication::clipboard()->setText(QStringLiteral("abcdefg"));
    edit->paste();

    QCOMPARE(field.toText(), QStringLiteral("abcde"));
    QCOMPARE(edit->textCursor().position(), 5);
    // One paste that is too long gives three notifications, and the field passes on as many as its
    // editor emits. A change in how the cut is made can alter this count.
    QCOMPARE(editModified.count(), 3);
    QCOMPARE(fieldModified.count(), 3);
    QCOMPARE(counterText(field), QStringLiteral("5 / 5"));
}

void TestCountedText::loweredMaximumCutsOnlyAtNextChange()
{
    TextEditorCMS field;
    field.setText(QStringLiteral("hello"));
    // The text is now longer than the limit and stays so, which the counter shows as "5 / 3".
    field.setMaxLength(3);
    QCOMPARE(field.toText(), QStringLiteral("hello"));
    QCOMPARE(counterText(field), QStringLiteral("5 / 3"));

    auto *edit = field.findChild<PlainTextEdit *>();
    QVERIFY(edit);
    // With the cursor at the end the text becomes "hello!", so the cut to 3 drops the new
    // character too and leaves "hel". Typed at the start, the "!" would survive.
    edit->moveCursor(QTextCursor::End);
    edit->insertPlainText(QStringLiteral("!"));
    QCOMPARE(field.toText(), QStringLiteral("hel"));
    QCOMPARE(counterText(field), QStringLiteral("3 / 3"));
}

void TestCountedText::editWindow_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("counter");

    QTest::newRow("cancelled changes nothing") << false << "start" << "5 / 8";
    QTest::newRow("accepted replaces the text") << true << "new one" << "7 / 8";
}

void TestCountedText::editWindow()
{
    QFETCH(bool, accepted);
    QFETCH(QString, result);
    QFETCH(QString, counter);

    TextEditorCMS field;
    field.setMaxLength(8);
    field.setText(QStringLiteral("start"));

    QString title;
    QString shownText;
    int shownMax = 0;
    bool editButtonHidden = false;
    // Runs inside click() below, in place of a user: it records what the window shows, types a new
    // text and returns the dialog's result code. For any other kind of dialog the recorded values
    // stay empty and the comparisons fail.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto *window = qobject_cast<PlainTextEditDialog *>(&dialog);
        if (!window)
            return int(QDialog::Rejected);
        title = window->windowTitle();
        shownText = window->editor()->toText();
        shownMax = window->editor()->maxChar();
        // isHidden() tells whether the button was hidden explicitly, so the answer does not depend
        // on the window being on screen.
        editButtonHidden = window->editor()->findChild<Button *>()->isHidden();
        window->editor()->setText(QStringLiteral("new one"));
        return int(accepted ? QDialog::Accepted : QDialog::Rejected);
    });
    auto *editButton = field.findChild<Button *>();
    QVERIFY(editButton);
    QCOMPARE(editButton->text(), QStringLiteral("Edit text in a window"));
    editButton->click();

    QCOMPARE(title, QStringLiteral("Text edition window"));
    QCOMPARE(shownText, QStringLiteral("start"));
    QCOMPARE(shownMax, 8);
    QVERIFY(editButtonHidden);
    QCOMPARE(field.toText(), result);
    QCOMPARE(counterText(field), counter);
}

void TestCountedText::markerStaysOnceShown()
{
    TextEditorCMS field;
    QLabel *marker = markerLabel(field);
    QVERIFY(marker);
    // The field is never shown, so isVisible() would be false in every case. isVisibleTo() tells
    // whether the marker would appear if the field did.
    QVERIFY(!marker->isVisibleTo(&field));

    field.setMarkerLocalization(false);
    QVERIFY(!marker->isVisibleTo(&field));

    field.setMarkerLocalization(true);
    QVERIFY(marker->isVisibleTo(&field));
    QVERIFY(!marker->pixmap(Qt::ReturnByValue).isNull());

    // Passing false leaves a marker that is already shown in place.
    field.setMarkerLocalization(false);
    QVERIFY(marker->isVisibleTo(&field));
}

int main(int argc, char *argv[])
{
    // The editing window remembers its geometry in the settings folder of a scratch home.
    QTemporaryDir home;
    // Must come before anything looks up a path in the home folder. The temporary folder is
    // declared first, so it is removed after the application and the test are gone.
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestCountedText test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_countedtext.moc"
