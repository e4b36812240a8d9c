/*
 * Checks how popups, panels and overlays place, close and restack themselves, using real widgets
 * on the primary screen. Two subclasses fix the popup sizes so that expected corners can be
 * computed, and one can deliver a window deactivation from inside its own show. Popups that delete
 * themselves are held in a QPointer, and the tests wait for it to clear instead of deleting them.
 */
#include "widgetry/Widgets/Popups/PanelMessageWidget.h"
#include "widgetry/Widgets/Popups/PopupMenu.h"
#include "widgetry/Widgets/Popups/PopupPanel.h"
#include "widgetry/Widgets/Popups/WidgetModalMacFixer.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// A popup of a known size, optionally deactivated while it is being shown.
class SizedPopup : public PopupMenu
{
public:
    explicit SizedPopup(QWidget *parent = nullptr, bool deactivateWhileShowing = false)
        : PopupMenu(parent)
        , mDeactivate(deactivateWhileShowing)
    {
        setFixedSize(200, 100);
    }

    int initialized = 0;

protected:
    void initializeContent() override
    {
        ++initialized;
        if (mDeactivate) {
            // sendEvent() delivers before it returns, so the deactivation arrives while show() is
            // still running. The event can live on the stack because sendEvent() does not take
            // ownership.
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(this, &deactivate);
        }
    }

private:
    bool mDeactivate = false;
};

class SizedPanel : public PopupPanel
{
public:
    SizedPanel() { setFixedSize(150, 80); }
};

} // namespace

class TestPopups : public QObject
{
    Q_OBJECT

private slots:
    void keptOnScreen_data();
    void keptOnScreen();
    void otherWidgetsAreLeftAlone();
    void opensUnderOrLeftOfButton_data();
    void opensUnderOrLeftOfButton();
    void deactivationClosesOnlyAfterShow();
    void panelClosesOnDeactivationAndDragEnd();
    void messagePanelCoversAndRestacksOnlyWhenActive();
    void modalFixerSurvivesDeletedWidget();

private:
    static QRect screenGeometry();
};

// The full screen area, including any part reserved for taskbars.
QRect TestPopups::screenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

void TestPopups::keptOnScreen_data()
{
    const QRect screen = screenGeometry();
    QTest::addColumn<QRect>("initial");
    QTest::addColumn<QRect>("expected");

    const QRect inside(100, 100, 200, 100);
    QTest::newRow("inside") << inside << inside;
    // QRect::bottom() is the last row inside, top + height - 1, so a 100 high popup flush with it
    // starts at bottom - 99. On a screen of rows 0 to 1079 it starts at 980.
    QTest::newRow("past the bottom")
        << QRect(100, screen.bottom() - 50, 200, 100)
        << QRect(100, screen.bottom() - 99, 200, 100);
    QTest::newRow("past the right")
        << QRect(screen.right() - 50, 100, 200, 100)
        << QRect(screen.right() - 199, 100, 200, 100);
    QTest::newRow("above the top") << QRect(100, screen.top() - 30, 200, 100)
                                   << QRect(100, screen.top(), 200, 100);
    // No position can make this one fit, so the height is cut to the screen's as well as the top
    // being moved.
    QTest::newRow("taller than the screen")
        << QRect(100, 50, 200, screen.height() + 300)
        << QRect(100, screen.top(), 200, screen.height());
    // A shared edge counts as leaving the screen; the geometry is then unchanged anyway.
    QTest::newRow("touching the edge") << QRect(screen.left(), 100, 200, 100)
                                       << QRect(screen.left(), 100, 200, 100);
}

void TestPopups::keptOnScreen()
{
    QFETCH(QRect, initial);
    QFETCH(QRect, expected);

    PopupMenu menu;
    menu.setGeometry(initial);
    PopupMenu::fixPositionAfterRestore(&menu);
    QCOMPARE(menu.geometry(), expected);
}

void TestPopups::otherWidgetsAreLeftAlone()
{
    QWidget widget;
    // Outside an ordinary screen, so a correction applied to plain widgets would show as a changed
    // geometry.
    const QRect far(5000, 5000, 100, 100);
    widget.setGeometry(far);
    PopupMenu::fixPositionAfterRestore(&widget);
    QCOMPARE(widget.geometry(), far);
}

void TestPopups::opensUnderOrLeftOfButton_data()
{
    QTest::addColumn<bool>("nearRightEdge");
    QTest::newRow("room on the right") << false;
    QTest::newRow("near the right edge") << true;
}

void TestPopups::opensUnderOrLeftOfButton()
{
    QFETCH(bool, nearRightEdge);

    QMainWindow window;
    // A 200 wide popup opened rightwards from x 520 would reach 720 in this 600 wide window; from
    // x 20 it reaches only 220.
    window.setGeometry(50, 50, 600, 400);
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);
    auto *button = new QPushButton(QStringLiteral("Open"), central);
    button->setGeometry(nearRightEdge ? 520 : 20, 20, 70, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The popup is given no button: it finds its anchor through the cursor. The next check makes
    // sure the lookup at that point gives the button and not a child or another window.
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    QCOMPARE(QApplication::widgetAt(QCursor::pos()), button);
    // bottomLeft() is still inside the button, row 29 of 30, so the popup overlaps its last row.
    const QPoint anchor = button->mapToGlobal(button->rect().bottomLeft());

    QPointer<SizedPopup> popup = new SizedPopup;
    popup->show();
    QCOMPARE(popup->initialized, 1);
    QVERIFY(popup->isVisible());
    if (nearRightEdge)
        QCOMPARE(popup->geometry().topRight(), anchor);
    else
        QCOMPARE(popup->geometry().topLeft(), anchor);

    popup->hide();
    // QTRY_VERIFY handles events while it waits, which lets a deletion put off to the event loop
    // take place.
    QTRY_VERIFY(popup.isNull());
}

void TestPopups::deactivationClosesOnlyAfterShow()
{
    QPointer<SizedPopup> popup = new SizedPopup(nullptr, true);
    popup->show();
    // Still open although initializeContent() sent it a deactivation during show().
    QVERIFY(popup->isVisible());

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(popup, &deactivate);
    QVERIFY(!popup->isVisible());
    QTRY_VERIFY(popup.isNull());

    // While dragging from one of its buttons the popup ignores deactivation.
    QPointer<SizedPopup> dragged = new SizedPopup;
    dragged->show();
    // The start of a drag hides the popup at once and its deletion follows, while a panel stays
    // alive until the drag ends.
    dragged->onButtonDragEnter();
    QVERIFY(!dragged->isVisible());
    QTRY_VERIFY(dragged.isNull());
}

void TestPopups::panelClosesOnDeactivationAndDragEnd()
{
    QPointer<SizedPanel> panel = new SizedPanel;
    QVERIFY(panel->testAttribute(Qt::WA_DeleteOnClose));
    panel->show();
    QVERIFY(panel->isVisible());
    panel->onButtonDragEnter();
    QVERIFY(!panel->isVisible());

    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(panel, &deactivate);
    QCoreApplication::processEvents();
    // The panel is hidden, not closed, so WA_DeleteOnClose has not acted, and the deactivation
    // during the drag is ignored. It has to live until onButtonDragFinished().
    QVERIFY(!panel.isNull());

    panel->onButtonDragFinished();
    QTRY_VERIFY(panel.isNull());

    QPointer<SizedPanel> other = new SizedPanel;
    other->show();
    // The same event object serves again; without a drag in progress it closes the panel.
    QCoreApplication::sendEvent(other, &deactivate);
    QVERIFY(!other->isVisible());
    QTRY_VERIFY(other.isNull());
}

void TestPopups::messagePanelCoversAndRestacksOnlyWhenActive()
{
    QWidget covered;
    covered.resize(300, 200);
    auto *panel = new PanelMessageWidget(&covered);
    // Created after the panel, so it starts above it in the stacking order.
    auto *later = new QWidget(&covered);
    QVERIFY(panel->testAttribute(Qt::WA_TransparentForMouseEvents));

    covered.show();
    covered.resize(320, 240);
    QCOMPARE(panel->size(), QSize(320, 240));

    // Qt keeps child widgets in stacking order and raise() moves one to the end, so the index
    // tells who is on top without looking at pixels.
    const auto indexOf = [&covered](QObject *child) { return covered.children().indexOf(child); };
    QVERIFY(indexOf(later) > indexOf(panel));

    // An update while inactive must not raise the panel over its siblings.
    panel->update();
    QVERIFY(!panel->isActive());
    QVERIFY(indexOf(later) > indexOf(panel));

    panel->setActive(true, QStringLiteral("Nothing to show"));
    QVERIFY(panel->isActive());
    QVERIFY(indexOf(later) < indexOf(panel));
}

void TestPopups::modalFixerSurvivesDeletedWidget()
{
    auto *dialog = new QWidget;
    WidgetModalMacFixer fixer(dialog);
    fixer.fixModalDialog();
    delete dialog;
    fixer.fixModalDialog();
    // The fixer is on the stack, so it must not be a child of the dialog: deleting the dialog
    // would then delete it too.
    QVERIFY(!fixer.parent());
}

QTEST_MAIN(TestPopups)
#include "tst_popups.moc"
