/*
 * These tests drive the LocalizerToolbar as a user would and check its buttons, its menu for
 * further languages and the language held by CurrentPageManager. Each test fills a project with
 * languages, has the strip reload them, then looks at the child widgets found by type or object
 * name. Since the current language lives in a shared instance, it is set back to English before
 * each test.
 */
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FramePageEditor/PagePanel/LocalizerButton.h"
#include "src/FramePageEditor/PagePanel/LocalizerToolbar.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"

#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// One language more than the strip has buttons for, so exactly one, pt, ends up in the menu.
const QStringList SevenLangs = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es"),
                                QStringLiteral("it"), QStringLiteral("nl"), QStringLiteral("pt")};

// Replaces the project's languages, keeping the order of the codes. A strip shows the change only
// after its next reloadLanguages().
void setLanguages(Project &project, const QStringList &codes, bool multiLang)
{
    ProjectLocalizationProperties *languages = project.localizationProperties();
    languages->reset();
    for (const QString &code : codes)
        languages->addLang(code, code);
    languages->setMultiLangEnabled(multiLang);
}

QList<LocalizerButton *> languageButtons(const LocalizerToolbar &strip)
{
    return strip.findChildren<LocalizerButton *>();
}

LocalizerButton *checkedButton(const LocalizerToolbar &strip)
{
    for (LocalizerButton *button : languageButtons(strip)) {
        if (button->isChecked())
            return button;
    }
    // Null is a normal answer: no button is checked while the current language comes from the
    // menu.
    return nullptr;
}

// Clicks the extended button and picks the entry of the pop-up menu once it is open.
void chooseFromExtendedMenu(ButtonSlrc *extended, int entry)
{
    int tries = 0;
    // The timer has no parent, so it deletes itself once it has finished polling.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, entry, &tries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // At 5 ms a try, 200 tries give the menu about one second to open. After that the poll
        // ends without choosing, and the caller's wait for the signal fails.
        if (!menu && ++tries < 200)
            return;
        poll->stop();
        poll->deleteLater();
        if (!menu)
            return;
        // value() returns null for an index past the last entry, hence the check before trigger().
        QAction *action = menu->actions().value(entry);
        menu->close();
        if (action)
            action->trigger();
    });
    // Polling starts before the click because a menu running its own event loop would keep click()
    // from returning until the menu is closed.
    poll->start(5);
    extended->click();
}

} // namespace

// The language strip of a multilingual site: six buttons, the others behind a menu.
class TestLanguageStrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sevenLanguagesAndTheExtendedMenu();
    void rebuildsLeaveOneSetAndFollowTheMode();
};

void TestLanguageStrip::init()
{
    CurrentPageManager::instance()->setLang(QStringLiteral("en"));
}

void TestLanguageStrip::sevenLanguagesAndTheExtendedMenu()
{
    Project project;
    setLanguages(project, SevenLangs, true);
    LocalizerToolbar strip;
    strip.reloadLanguages(&project);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));

    QCOMPARE(languageButtons(strip).size(), 6);
    QCOMPARE(strip.visibleLanguages(), SevenLangs.mid(0, 6));
    QCOMPARE(strip.extendedLanguages(), QStringList({QStringLiteral("pt")}));
    auto *extended = strip.findChild<ButtonSlrc *>(QStringLiteral("extentd_lang"));
    QVERIFY(extended);
    QCOMPARE(extended->text(), QStringLiteral(" ..."));
    QCOMPARE(languageButtons(strip).first()->text(), LocalizationHelpers::labelLanguage(QStringLiteral("en"), false));

    strip.setLang(QStringLiteral("fr"));
    QCOMPARE(checkedButton(strip)->language(), QStringLiteral("fr"));
    QCOMPARE(CurrentPageManager::instance()->lang(), QStringLiteral("fr"));
    // A language the strip does not have leaves the checked button as it was.
    strip.setLang(QStringLiteral("ja"));
    QCOMPARE(checkedButton(strip)->language(), QStringLiteral("fr"));

    // The spy starts after the setLang() calls above, so it counts only the menu choice and the
    // later click, two signals in all. QOverload is needed to pick one of several langChanged
    // signatures.
    QSignalSpy chosen(&strip, QOverload<const QString &>::of(&LocalizerToolbar::langChanged));
    chooseFromExtendedMenu(extended, 0);
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), QStringLiteral("pt"));
    QCOMPARE(CurrentPageManager::instance()->lang(), QStringLiteral("pt"));
    // The mark moves from the French button to the extended button, whose text now shows the
    // chosen language between angle brackets.
    QVERIFY(!checkedButton(strip));
    QCOMPARE(extended->text(), QStringLiteral(" < ") + LocalizationHelpers::labelLanguage(QStringLiteral("pt"), false)
                                   + QStringLiteral(" > "));

    // Back to the language that was checked before: its button takes the mark again.
    LocalizerButton *french = languageButtons(strip).at(1);
    // Index 1 is French because the buttons follow the order of the project's languages.
    QTest::mouseClick(french, Qt::LeftButton, Qt::NoModifier, french->rect().center());
    QCOMPARE(checkedButton(strip), french);
    QCOMPARE(CurrentPageManager::instance()->lang(), QStringLiteral("fr"));
    QCOMPARE(extended->text(), QStringLiteral(" ..."));
    QCOMPARE(chosen.count(), 2);
}

void TestLanguageStrip::rebuildsLeaveOneSetAndFollowTheMode()
{
    Project project;
    setLanguages(project, SevenLangs, true);
    LocalizerToolbar strip;
    strip.show();
    strip.reloadLanguages(&project);
    // The second reload must replace the first set of widgets at once; any left behind would be
    // counted below, giving twelve buttons where six are expected.
    strip.reloadLanguages(&project);
    const QRegularExpression separatorName(QStringLiteral("^separator_widget_[0-9a-f]+$"));
    QCOMPARE(languageButtons(strip).size(), 6);
    QCOMPARE(strip.findChildren<ButtonSlrc *>(QStringLiteral("extentd_lang")).size(), 1);
    // One separator goes with each button: six languages plus the extended button make seven, and
    // the single-language case below has one.
    QCOMPARE(strip.findChildren<QWidget *>(separatorName).size(), 7);
    QVERIFY(!strip.isHidden());

    // With multilingual mode on, even a single language keeps the strip visible, but the extended
    // button goes away.
    setLanguages(project, {QStringLiteral("en")}, true);
    strip.reloadLanguages(&project);
    QVERIFY(!strip.isHidden());
    QCOMPARE(languageButtons(strip).size(), 1);
    QVERIFY(!strip.findChild<ButtonSlrc *>(QStringLiteral("extentd_lang")));
    QCOMPARE(strip.findChildren<QWidget *>(separatorName).size(), 1);

    // The mode decides, not the number of languages: with it off, seven languages still give a
    // hidden strip without buttons.
    setLanguages(project, SevenLangs, false);
    strip.reloadLanguages(&project);
    QVERIFY(strip.isHidden());
    QVERIFY(languageButtons(strip).isEmpty());
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestLanguageStrip)
#include "tst_languagestrip.moc"
