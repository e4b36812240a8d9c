/*
 * Tests the rows of a form dialog: FormRowContainer checks its rows on Ok and reports the outcome
 * with accepted, while each FormRow shows the state of its control through the base colour and an
 * explanation bubble. Strong red (0.2) means rejected, pale red (0.1) means not yet complete, and
 * white means nothing to complain about. Bubbles share one state that allows a single visible
 * bubble, so one left open would affect later tests. Validators stay with the test object and are
 * deleted only after the rows that use them.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Form/InputValidator.h"
#include "widgetry/Form/MultiLangString.h"
#include "widgetry/Form/Row/BubbleWidget.h"
#include "widgetry/Form/Row/FormLabel.h"
#include "widgetry/Form/Row/FormRow.h"
#include "widgetry/Form/Row/FormRowContainer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

QColor baseColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

QColor red(double alpha)
{
    QColor color(Qt::red);
    color.setAlphaF(alpha);
    return color;
}

bool showAndActivate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Runs what is due now, 0 ms timers included.
void flushEvents()
{
    // Work done in the first pass, such as a timer that fires, may queue further events; the
    // second processEvents call picks those up.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A final check only: the row then restores the plain look itself after an edit.
InputValidator *finalOnlyValidator(int minimum)
{
    // With a minimum of 3 the pattern becomes ".{3,}", so "ab" fails and "abc" passes. No live
    // validator is set, so nothing judges the text while it is being typed.
    auto *validator = new InputValidator;
    validator->setFinalValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{%1,}").arg(minimum)), nullptr));
    return validator;
}

// A failing QVERIFY returns from this helper only; the calling test carries on.
void clickOk(FormRowContainer *container)
{
    auto *buttons = container->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// Handed to the multi-language row as the object to notify. A spy on its signal counts the edits
// that the row reports.
class Notified : public QObject
{
    Q_OBJECT
signals:
    void modified();
};

} // namespace

class TestFormRow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void designedLayout();
    void okValidatesEveryRow();
    void firstEditAfterFailureClearsOnce();
    void liveLook_data();
    void liveLook();
    void oneBubbleAtATime();
    void deletedBubbleFreesTheState();
    void helpBubbleFollowsTheMouse();
    void multiLangRow();
    void placeholderAndInvalidRows();

private:
    // Owned here, not by the rows. The list is emptied after each test, so every test can rely on
    // its own validators starting at index 0.
    QList<InputValidator *> mValidators;
};

// Qt Test calls this after each test function and data row, even after a failure. The test's local
// rows are gone by then, so the validators can be deleted without leaving a row that points to
// them.
void TestFormRow::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A bubble still on screen would keep the single place occupied and stop the bubbles of
        // the next test from appearing.
        if (qobject_cast<BubbleWidget *>(widget))
            widget->hide();
    }
    qDeleteAll(mValidators);
    mValidators.clear();
}

void TestFormRow::designedLayout()
{
    FormRowContainer container;
    QCOMPARE(container.objectName(), QStringLiteral("FormRowContainer"));
    QCOMPARE(container.size(), QSize(400, 300));
    QVERIFY(container.findChild<QFormLayout *>(QStringLiteral("formLayout")));
    auto *buttons = container.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QSignalSpy rejected(&container, &FormRowContainer::rejected);
    QSignalSpy accepted(&container, &FormRowContainer::accepted);
    // Cancel must lead to rejected alone, without a word from accepted.
    buttons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);
}

void TestFormRow::okValidatesEveryRow()
{
    // The first validator wants 3 to 10 characters, the second at least 3. Both rows start empty,
    // so both fail at the first Ok.
    mValidators << InputValidator::lengthValidator(3, 10) << finalOnlyValidator(3);
    FormRowContainer container;
    auto *first = new FormRow(FormRow::ControlLineEdit, QStringLiteral("Name"), QString(), mValidators[0]);
    auto *second = new FormRow(FormRow::ControlPlainTextEdit, QStringLiteral("Notes"), QString(), mValidators[1]);
    container << first << second;
    // Adding a row makes the container its parent, so the container deletes it.
    QCOMPARE(first->parent(), &container);
    QVERIFY(showAndActivate(&container));

    QSignalSpy accepted(&container, &FormRowContainer::accepted);
    QSignalSpy modified(&container, &FormRowContainer::modified);
    clickOk(&container);
    // Both rows turn red, so validation does not stop at the first failure, but the focus goes to
    // the first failing row.
    QCOMPARE(baseColor(first->control()), red(0.2));
    QCOMPARE(baseColor(second->control()), red(0.2));
    QCOMPARE(QApplication::focusWidget(), first->control());
    // The signal is sent even when validation fails; its argument carries the result. A receiver
    // must read it before treating the dialog as complete.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.first().first().toBool(), false);

    // Both texts have four characters, which satisfies either rule, so the second Ok reports true.
    QTest::keyClicks(first->control(), QStringLiteral("abcd"));
    second->control()->setFocus();
    QTest::keyClicks(second->control(), QStringLiteral("efgh"));
    QVERIFY(modified.count() > 0);
    accepted.clear();
    clickOk(&container);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.first().first().toBool(), true);
}

void TestFormRow::firstEditAfterFailureClearsOnce()
{
    mValidators << finalOnlyValidator(3);
    FormRowContainer container;
    auto *row = new FormRow(FormRow::ControlLineEdit, QStringLiteral("Code"), QString(), mValidators[0]);
    row->setValidatorInfo(QStringLiteral("Three characters at least"));
    container << row;
    QVERIFY(showAndActivate(&container));
    auto *lineEdit = qobject_cast<QLineEdit *>(row->control());

    clickOk(&container);
    QCOMPARE(baseColor(lineEdit), red(0.2));
    // Focus on the failing control shows its explanation.
    QVERIFY(lineEdit->hasFocus());
    QVERIFY(row->validationWidget()->isVisible());

    // One character is still too short for the final check, yet the mark and the bubble go away:
    // the first edit clears the failure, and the rule is applied again only at the next final
    // check.
    QTest::keyClick(lineEdit, Qt::Key_A);
    QVERIFY(!row->validationWidget()->isVisible());
    QCOMPARE(baseColor(lineEdit), QColor(Qt::white));

    // Later keystrokes leave look and bubble alone.
    QPalette palette = lineEdit->palette();
    // Blue is a colour that none of the tested looks uses. If the row reset the look again at the
    // next key, the blue would be lost.
    palette.setColor(QPalette::Base, Qt::blue);
    lineEdit->setPalette(palette);
    row->showValidatorInfo();
    QVERIFY(row->validationWidget()->isVisible());
    QTest::keyClick(lineEdit, Qt::Key_B);
    QCOMPARE(baseColor(lineEdit), QColor(Qt::blue));
    QVERIFY(row->validationWidget()->isVisible());

    // Leaving the control hides the explanation; coming back without error does not show it.
    QLineEdit other;
    // Activating another window takes the focus away from the control, just as moving on to
    // another field would.
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!row->validationWidget()->isVisible());
    QApplication::setActiveWindow(&container);
    QVERIFY(QTest::qWaitForWindowActive(&container));
    QVERIFY(!row->validationWidget()->isVisible());
}

void TestFormRow::liveLook_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("base");

    QTest::newRow("intermediate") << "ab" << red(0.1);
    QTest::newRow("acceptable") << "abcd" << QColor(Qt::white);
    // The length of three is within 3 to 10, so the rejection comes from the character "<", which
    // the test passes as forbidden. The first row, with two characters, is merely too short and
    // can still become valid.
    QTest::newRow("rejected") << "a<b" << red(0.2);
}

void TestFormRow::liveLook()
{
    QFETCH(QString, text);
    QFETCH(QColor, base);

    mValidators << InputValidator::lengthValidator(3, 10, QStringLiteral("<"));
    FormRow row(FormRow::ControlPlainTextEdit, QStringLiteral("Notes"), QString(), mValidators[0]);
    // The row is neither shown nor in a container, so the look has to follow the text change
    // itself, not the focus or the Ok button.
    qobject_cast<QPlainTextEdit *>(row.control())->setPlainText(text);
    QCOMPARE(baseColor(row.control()), base);
}

void TestFormRow::oneBubbleAtATime()
{
    BubbleWidget first(nullptr, QStringLiteral("first"), Qt::white, Qt::darkGray, 15);
    BubbleWidget second(nullptr, QStringLiteral("second"), Qt::white, Qt::darkGray, 15);
    QVERIFY(first.isHidden());
    QCOMPARE(first.text(), QStringLiteral("first"));
    QCOMPARE(first.maximumWidth(), 150);

    first.show();
    // The first bubble holds the single place, so this request has no effect, and it is not queued
    // for later either.
    second.show();
    flushEvents();
    QVERIFY(first.isVisible());
    QVERIFY(!second.isVisible());

    // Hiding a bubble that is not the shown one changes nothing.
    second.hide();
    // The hide call before this must not free the place, because the bubble it was called on did
    // not hold it.
    second.show();
    flushEvents();
    QVERIFY(!second.isVisible());

    // A click closes the bubble and gives its place free, so the second can appear at last.
    QTest::mouseClick(&first, Qt::LeftButton);
    QVERIFY(!first.isVisible());
    second.show();
    flushEvents();
    QVERIFY(second.isVisible());
}

void TestFormRow::deletedBubbleFreesTheState()
{
    auto *shown = new BubbleWidget(nullptr, QStringLiteral("gone"), Qt::white, Qt::darkGray, 15);
    shown->show();
    flushEvents();
    QVERIFY(shown->isVisible());
    // Deleted while visible, without a hide call from the test. If the place were not released
    // here, the next bubble would stay hidden.
    delete shown;

    BubbleWidget next(nullptr, QStringLiteral("next"), Qt::white, Qt::darkGray, 15);
    next.show();
    flushEvents();
    QVERIFY(next.isVisible());
}

void TestFormRow::helpBubbleFollowsTheMouse()
{
    QWidget window;
    auto *label = new FormLabel(QStringLiteral("Name"), QString(), &window);
    label->move(100, 200);
    window.resize(400, 400);
    QVERIFY(showAndActivate(&window));
    auto *bubble = label->findChild<BubbleWidget *>();
    QVERIFY(bubble);
    QVERIFY(bubble->text().isEmpty());

    QEvent enter(QEvent::Enter);
    // The events are sent directly, so the result does not depend on where the real mouse pointer
    // is.
    QCoreApplication::sendEvent(label, &enter);
    QVERIFY(bubble->isVisible());
    const QPoint labelTop = label->mapToGlobal(QPoint(0, 0));
    // QRect::bottom is the last row inside the rectangle: a bubble at y 100 with height 20 has
    // bottom 119. Adding 1 gives the first row below it, which must be the top of the label.
    QCOMPARE(bubble->geometry().bottom() + 1, labelTop.y());
    // Centred over the label. Both halves are integer divisions, so the expected value must be
    // computed in this same way to match for odd widths.
    QCOMPARE(bubble->x(), labelTop.x() + label->width() / 2 - bubble->width() / 2);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QVERIFY(!bubble->isVisible());
}

void TestFormRow::multiLangRow()
{
    mValidators << InputValidator::lengthValidator(1, 20);
    // The row writes edits back into this object, so it has to outlive the row. It is declared
    // before the container and therefore destroyed after it.
    MultiLangString text;
    text.setEntry(QStringLiteral("fr-FR"), QStringLiteral("Bonjour"));
    text.setEntry(QStringLiteral("en-US"), QStringLiteral("Hello"));
    Notified notified;
    QSignalSpy notifications(&notified, &Notified::modified);

    FormRowContainer container;
    auto *row = new FormRow(text, QStringLiteral("Title"), QString(), mValidators[0], &notified);
    container << row;
    QVERIFY(showAndActivate(&container));
    auto *lineEdit = qobject_cast<QLineEdit *>(row->control());
    auto *chooser = row->widgetContainer()->findChild<QComboBox *>();
    QVERIFY(chooser);
    QCOMPARE(chooser->count(), 2);
    // The entries follow the order in which they were set: French at index 0, which is also the
    // text shown first, and English at index 1.
    QCOMPARE(chooser->itemData(1).toString(), QStringLiteral("en-US"));
    QCOMPARE(lineEdit->text(), QStringLiteral("Bonjour"));

    // A key press makes the combo box emit activated as a user's choice does; setCurrentIndex
    // would not.
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chooser->currentIndex(), 1);
    QCOMPARE(lineEdit->text(), QStringLiteral("Hello"));

    lineEdit->setFocus();
    QTest::keyClicks(lineEdit, QStringLiteral(" all"));
    QCOMPARE(text.map().value(QStringLiteral("en-US")), QStringLiteral("Hello all"));
    // The four characters of " all" give one notification each. Switching the language added none.
    QCOMPARE(notifications.count(), 4);

    QTest::keyClick(chooser, Qt::Key_Up);
    QCOMPARE(lineEdit->text(), QStringLiteral("Bonjour"));

    // An empty French text is not stored, and the chooser refuses to leave it.
    lineEdit->setFocus();
    lineEdit->selectAll();
    // The validator wants at least one character, so the empty text is invalid. The stored text
    // stays "Bonjour", and the editor and the stored entry differ from here on.
    QTest::keyClick(lineEdit, Qt::Key_Backspace);
    QCOMPARE(lineEdit->text(), QString());
    QCOMPARE(text.map().value(QStringLiteral("fr-FR")), QStringLiteral("Bonjour"));
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chooser->currentIndex(), 0);
    QVERIFY(lineEdit->hasFocus());
    QCOMPARE(baseColor(lineEdit), red(0.2));
    // Still the four from typing: neither the deletion, which was not stored, nor the refused
    // switch is reported.
    QCOMPARE(notifications.count(), 4);
}

void TestFormRow::placeholderAndInvalidRows()
{
    FormRow lineRow(FormRow::ControlLineEdit, QStringLiteral("Name"), QStringLiteral("Help"));
    lineRow.setPlaceholder(QStringLiteral("Your name"));
    QCOMPARE(qobject_cast<QLineEdit *>(lineRow.control())->placeholderText(), QStringLiteral("Your name"));
    FormRow notesRow(FormRow::ControlPlainTextEdit, QStringLiteral("Notes"), QString());
    notesRow.setPlaceholder(QStringLiteral("Anything"));
    QCOMPARE(qobject_cast<QPlainTextEdit *>(notesRow.control())->placeholderText(), QStringLiteral("Anything"));
    QCOMPARE(lineRow.label(), QStringLiteral("Name"));
    QCOMPARE(lineRow.toolTip(), QStringLiteral("Help"));
    QCOMPARE(lineRow.formLabel()->text(), QStringLiteral("Name"));

    LogCapture log;
    // Builds a row of a type that gives no valid control, to check that it reports itself as
    // invalid and that later calls log an error instead of failing.
    FormRow colourRow(FormRow::ControlType(2), QStringLiteral("Colour"), QString());
    QVERIFY(!colourRow.isValid());
    colourRow.setPlaceholder(QStringLiteral("ignored"));
    QVERIFY(log.texts(LogProgrammingError).contains(QStringLiteral("Cant put a placeholder on control type 2")));
    // Without validator a row always passes.
    QVERIFY(colourRow.requestFinalValidatation());
    // The line edit is empty, but without a validator there is no rule that it could break.
    QVERIFY(lineRow.requestFinalValidatation());

    FormRowContainer container;
    container.addRow(&colourRow);
    QVERIFY(log.texts(LogProgrammingError).contains(QStringLiteral("Row not valid (Colour)")));
    QCOMPARE(container.findChild<QFormLayout *>()->rowCount(), 0);
    // The refused row keeps its old parent. This also matters for the test: the row is on the
    // stack, and a container that had adopted it would try to delete it.
    QVERIFY(colourRow.parent() != &container);
}

// The moc output included below covers Notified as well as the test class, since both are declared
// here with Q_OBJECT.
QTEST_MAIN(TestFormRow)
#include "tst_formrow.moc"
