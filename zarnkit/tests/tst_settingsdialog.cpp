/*
 * Drives the settings dialogs without a user and reads the results back from the menu list, the
 * shown page, the settings object and the settings file. Small sheets and widgets defined here
 * refuse, report or record, which makes the dialogs' calls to them visible. Three things are
 * shared by the whole process: the registered settings object, the test answerer of DialogBase and
 * the settings file. The first two are set and cleared by guard objects, while tests that save
 * delete the file themselves. The menu delegate is tested apart from any dialog, by painting into
 * an image and examining its pixels.
 */
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/SettingsDialog/AboutAppSettingSheet.h"
#include "zarnkit/SettingsDialog/ApplicationSettingsDialog.h"
#include "zarnkit/SettingsDialog/BaseSettingsSheet.h"
#include "zarnkit/SettingsDialog/MenuPanelSettingsDelegate.h"
#include "zarnkit/SettingsDialog/MenuSettingsPanelWidget.h"
#include "zarnkit/SettingsDialog/PreferenceAppSettingSheet.h"
#include "zarnkit/SettingsDialog/SettingsCategorizedDialog.h"
#include "zarnkit/SettingsDialog/SettingsCategorizedWidget.h"
#include "zarnkit/SettingsDialog/SettingsPanelWidget.h"
#include "zarnkit/SettingsDialog/SettingsSheetCheckInfos.h"
#include "zarnkit/SettingsDialog/SettingsSheetValidationStatus.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Registers itself as the application's settings for as long as it lives. Declare it before the
// dialog, so that it is destroyed after it. The destructor registers nullptr rather than an
// earlier object, so two instances must not overlap.
class RegisteredSettings : public UserApplicationSettings
{
public:
    RegisteredSettings() { setSettings(this); }
    ~RegisteredSettings() override { setSettings(nullptr); }
};

// A sheet that never validates: it counts the attempts, hands over an error text through the
// status and returns false, which is how a sheet stops the dialog from being accepted.
class RefusingSheet : public BaseSettingsSheet
{
    Q_OBJECT
public:
    explicit RefusingSheet(const QString &title)
        : BaseSettingsSheet(title)
    {
    }
    int calls = 0;
    bool validAndSave(SettingsSheetValidationStatus *status) override
    {
        ++calls;
        status->setErrorString(QStringLiteral("The port must be a number"));
        return false;
    }
};

// Replaces its own sub-title through checkInformationSettings(). Returning true makes the values
// in infos count, even when the sub-title in them is empty.
class InfoSheet : public BaseSettingsSheet
{
    Q_OBJECT
public:
    InfoSheet(const QString &title, const QString &infoSubTitle)
        : BaseSettingsSheet(title)
        , mInfoSubTitle(infoSubTitle)
    {
    }
    bool checkInformationSettings(SettingsSheetCheckInfos *infos) override
    {
        infos->subTitle = mInfoSubTitle;
        infos->setCustomColorSubtitle(ColorUtils::Error);
        return true;
    }

private:
    QString mInfoSubTitle;
};

// A preference widget that notes what the settings held when it was asked to save.
class ExtraPreference : public QWidget
{
    Q_OBJECT
public:
    int saves = 0;
    // Starts as false, so it turns true only if save() ran and found the nightly option already
    // set.
    bool nightlyWhenSaved = false;
public slots:
    // Being a slot, it can be invoked by name through the meta-object, by a caller that knows only
    // QWidget.
    void save()
    {
        ++saves;
        // Reads the registered settings, not the check box, so it shows what had been stored by
        // the time of this call.
        nightlyWhenSaved = UserApplicationSettings::settings()->checkUpdateNightlyBuilds();
    }
};

// Makes these functions public, so that tests can fill a dialog with sheets of their own instead
// of the standard ones.
class TestCategorizedDialog : public SettingsCategorizedDialog
{
public:
    using SettingsCategorizedDialog::addSheet;
    using SettingsCategorizedDialog::insertSheet;
    using SettingsCategorizedDialog::setCurrentSheetShortcut;
};

class DialogWithRefusingSheet : public ApplicationSettingsDialog
{
public:
    DialogWithRefusingSheet()
    {
        // The base constructor has already added the standard sheets, so this one comes last in
        // the menu and the others are asked to save before it.
        refusing = new RefusingSheet(QStringLiteral("Server"));
        addSheet(refusing, QStringLiteral("SHEET_SERVER"));
    }
    RefusingSheet *refusing = nullptr;
};

QListWidget *menuList(SettingsCategorizedDialog &dialog)
{
    return dialog.categorizedWidget()->menuPanel()->listWidget();
}

// The sheet on the page shown by the dialog.
QWidget *shownSheet(SettingsCategorizedDialog &dialog)
{
    // Each page wraps its sheet in a scroll area. If there is no current page, or it is something
    // else, the cast gives null and so does the function.
    auto *page = qobject_cast<QScrollArea *>(dialog.categorizedWidget()->settingsPanel()->currentWidget());
    return page ? page->widget() : nullptr;
}

QStringList menuTitles(SettingsCategorizedDialog &dialog)
{
    QStringList titles;
    QListWidget *list = menuList(dialog);
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    return titles;
}

// Answers dialogs in place of a user: while it lives, the given function receives the dialog and
// returns its result code. The functions used here capture local variables by reference, so
// declare the guard after those variables; it is then destroyed first and the function cannot be
// called with dangling references.
struct Answerer
{
    explicit Answerer(DialogBase::TestAnswerer answerer) { DialogBase::setTestAnswerer(std::move(answerer)); }
    ~Answerer() { DialogBase::setTestAnswerer({}); }
};

// Compares channel by channel and ignores alpha. With a tolerance of 4, a red of 156 matches 160
// but 155 does not. The slack absorbs rounding when colours are blended.
bool near(const QColor &a, const QColor &b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Counts the pixels of a band of rows whose colour is near the given one.
int countNear(const QImage &image, int top, int bottom, const QColor &color, int tolerance = 4)
{
    int count = 0;
    // Both ends belong to the band: 5 to 49 covers 45 rows.
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance))
                ++count;
        }
    }
    return count;
}

// Computes the colour that results from painting over on under with the given opacity. Green (0,
// 200, 0) on white at 0.7 gives about (77, 217, 77): red is 0 * 0.7 + 255 * 0.3, green is 200 *
// 0.7 + 255 * 0.3.
QColor blend(const QColor &over, const QColor &under, qreal alpha)
{
    return QColor::fromRgbF(over.redF() * alpha + under.redF() * (1 - alpha),
                            over.greenF() * alpha + under.greenF() * (1 - alpha),
                            over.blueF() * alpha + under.blueF() * (1 - alpha));
}

} // namespace

// Each test builds its own dialog or delegate, and Qt Test runs the slots in the order of
// declaration within one process. A test that leaves settings registered, an answerer installed or
// a file behind would influence the ones after it.
class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void menuListsTheFourSheetsInOrder();
    void shortcutChoosesTheFirstSheet_data();
    void shortcutChoosesTheFirstSheet();
    void refusingSheetKeepsTheDialogOpen();
    void acceptSavesEveryPreferenceThenTheFile();
    void aboutSheetShowsVersionAndFixedLogo();

    void sheetsAreListedInInsertionOrder();
    void lastSheetOfAShortcutWins();
    void plainEntryLeavesTheSheetShown();
    void checkInformationReplacesTheSubTitle();
    void labelsAreStylisedByName();

    void delegatePaintsEntries_data();
    void delegatePaintsEntries();
    void delegateCentresATitleWithoutSubTitle();
    void delegateSizeIsThreeLines();

private:
    QTemporaryDir mHome;
};

void TestSettingsDialog::menuListsTheFourSheetsInOrder()
{
    RegisteredSettings settings;
    ApplicationSettingsDialog dialog(nullptr, QString());
    QListWidget *list = menuList(dialog);
    // The application name set in main() appears in the second title and in the window title, so
    // changing it there means changing it here.
    QCOMPARE(menuTitles(dialog),
             QStringList({"Preferences", "About Sitelune", "Change logs", "Credits"}));
    const QStringList subTitles = {"Global app settings", "Information about your software", "", ""};
    // Qt::UserRole + 2 is the item role that holds the sub-title; an entry without one gives an
    // empty string.
    for (int row = 0; row < subTitles.size(); ++row)
        QCOMPARE(list->item(row)->data(Qt::UserRole + 2).toString(), subTitles.at(row));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sitelune"));
}

void TestSettingsDialog::shortcutChoosesTheFirstSheet_data()
{
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("title");
    QTest::newRow("about") << ApplicationSettingsDialog::SHEET_ABOUT << "About Sitelune";
    QTest::newRow("credits") << "SHEET_CREDIT" << "Credits";
    // An empty or unknown shortcut falls back to the first sheet. The comparison is
    // case-sensitive, so "sheet_about" counts as unknown.
    QTest::newRow("empty") << "" << "Preferences";
    QTest::newRow("unknown") << "SHEET_NOWHERE" << "Preferences";
    QTest::newRow("other case") << "sheet_about" << "Preferences";
}

void TestSettingsDialog::shortcutChoosesTheFirstSheet()
{
    QFETCH(QString, shortcut);
    QFETCH(QString, title);
    RegisteredSettings settings;
    ApplicationSettingsDialog dialog(nullptr, shortcut);

    QString currentTitle;
    QString shownTitle;
    // The selection is recorded while exec() is running, when the starting sheet has been chosen.
    // Without a current item the title stays empty and the comparison below fails, instead of a
    // null pointer being used. Rejected ends the dialog without saving.
    Answerer answerer([&](QDialog &) {
        currentTitle = menuList(dialog)->currentItem() ? menuList(dialog)->currentItem()->text() : QString();
        auto *sheet = qobject_cast<BaseSettingsSheet *>(shownSheet(dialog));
        shownTitle = sheet ? sheet->sheetTitle() : QString();
        return int(QDialog::Rejected);
    });
    dialog.exec();

    QCOMPARE(currentTitle, title);
    QCOMPARE(shownTitle, title);
}

void TestSettingsDialog::refusingSheetKeepsTheDialogOpen()
{
    RegisteredSettings settings;
    DialogWithRefusingSheet dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    QStringList boxTexts;
    QStringList boxTitles;
    // Only message boxes are recorded and confirmed with Ok. Any other dialog that asks for an
    // answer is rejected.
    Answerer answerer([&](QDialog &box) {
        if (auto *message = qobject_cast<QMessageBox *>(&box)) {
            boxTexts << message->text();
            boxTitles << message->windowTitle();
            return int(QMessageBox::Ok);
        }
        return int(QDialog::Rejected);
    });

    // Called directly, without exec(), so the message box is the dialog expected to reach the
    // answerer.
    dialog.accept();

    QCOMPARE(boxTexts, QStringList({"The port must be a number"}));
    // One entry that is an empty string: the box appeared once and has no window title.
    QCOMPARE(boxTitles, QStringList({QString()}));
    QCOMPARE(dialog.refusing->calls, 1);
    QCOMPARE(finished.count(), 0);
    // Rejected is also the initial result of a QDialog. Together with the silent finished signal
    // it shows that the dialog was never closed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The dialog has to switch to the sheet that refused, in the page area and in the menu alike,
    // so that the user sees where the error is.
    QCOMPARE(shownSheet(dialog), dialog.refusing);
    QCOMPARE(menuList(dialog)->currentItem()->text(), QStringLiteral("Server"));
    // The sheets before the refusing one have saved: the language widget writes the file.
    QVERIFY(QFileInfo::exists(UserApplicationSettings::filePathSettings()));
    QFile::remove(UserApplicationSettings::filePathSettings());
}

void TestSettingsDialog::acceptSavesEveryPreferenceThenTheFile()
{
    RegisteredSettings settings;
    // Removes a file left by an earlier test, as otherwise the check for its existence at the end
    // would prove nothing.
    QFile::remove(UserApplicationSettings::filePathSettings());
    ApplicationSettingsDialog dialog(nullptr, QString());
    // Both widgets start without a parent; being placed in the sheet's layout gives them one,
    // which then deletes them. The label has no save slot and must be passed over without harm.
    auto *extra = new ExtraPreference;
    auto *silent = new QLabel(QStringLiteral("no save slot"));
    dialog.addPreferenceWidget(extra);
    dialog.addPreferenceWidget(silent);
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    QCheckBox *nightly = nullptr;
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        // The check box is found by its visible text, so rewording or translating the label breaks
        // the search. QVERIFY below stops the test before a null pointer is used.
        if (box->text().contains(QLatin1String("nightly"), Qt::CaseInsensitive))
            nightly = box;
    }
    QVERIFY(nightly);
    nightly->setChecked(true);
    // Between the language widget and the update widget, in the order of the calls.
    auto *sheet = dialog.findChild<PreferenceAppSettingSheet *>();
    QVERIFY(sheet);
    QLayout *sheetLayout = sheet->layout();
    // The layout has three parts: the language widget, a nested layout with the added widgets, and
    // the update widget. Class names are compared through the meta-object, which spares including
    // the headers of these widgets.
    QCOMPARE(sheetLayout->itemAt(0)->widget()->metaObject()->className(), "ApplicationLanguageWidget");
    QCOMPARE(sheetLayout->itemAt(1)->layout()->indexOf(extra), 0);
    QCOMPARE(sheetLayout->itemAt(1)->layout()->indexOf(silent), 1);
    QCOMPARE(sheetLayout->itemAt(2)->widget()->metaObject()->className(), "AppUpdateSettingsWidget");

    dialog.accept();

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(extra->saves, 1);
    // The nightly choice must be in the settings before the added widget is asked to save,
    // although the update widget stands below it in the layout.
    QVERIFY(extra->nightlyWhenSaved);
    QVERIFY(settings.checkUpdateNightlyBuilds());
    QVERIFY(QFileInfo::exists(UserApplicationSettings::filePathSettings()));
    QFile::remove(UserApplicationSettings::filePathSettings());
}

void TestSettingsDialog::aboutSheetShowsVersionAndFixedLogo()
{
    RegisteredSettings settings;
    ApplicationSettingsDialog dialog(nullptr, QString());
    auto *about = dialog.findChild<AboutAppSettingSheet *>();
    QVERIFY(about);
    auto *logo = about->findChild<QLabel *>(QStringLiteral("widget_logo"));
    QVERIFY(logo);
    // Equal minimum and maximum sizes pin the label to 200 x 200, and scaled contents make the
    // picture fill it whatever its own size.
    QCOMPARE(logo->minimumSize(), QSize(200, 200));
    QCOMPARE(logo->maximumSize(), QSize(200, 200));
    QVERIFY(logo->hasScaledContents());
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("label_version"))->text(),
             CoreApplicationUtils::applicationVersion());
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("label_build_number"))->text(),
             CoreApplicationUtils::applicationRevision());
    // pixelSize() returns -1 for a font set in points, so this also checks that the size is given
    // in pixels.
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("title_version"))->font().pixelSize(), 16);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("title_build_number"))->font().pixelSize(), 15);
}

void TestSettingsDialog::sheetsAreListedInInsertionOrder()
{
    TestCategorizedDialog dialog;
    dialog.addSheet(new BaseSettingsSheet(QStringLiteral("A")), QString());
    dialog.addSheet(new BaseSettingsSheet(QStringLiteral("B")), QString());
    dialog.insertSheet(new BaseSettingsSheet(QStringLiteral("First")), 0, QString());
    // An index beyond the end appends. The list goes from A, B to First, A, B and then to First,
    // A, B, Last.
    dialog.insertSheet(new BaseSettingsSheet(QStringLiteral("Last")), 99, QString());
    QCOMPARE(menuTitles(dialog), QStringList({"First", "A", "B", "Last"}));
    // The page area must hold as many pages as the menu has entries, as each sheet adds one of
    // both.
    QCOMPARE(dialog.categorizedWidget()->settingsPanel()->count(), 4);
}

void TestSettingsDialog::lastSheetOfAShortcutWins()
{
    TestCategorizedDialog dialog;
    // This sheet has another shortcut, so the three outcomes can be told apart: A would mean the
    // fallback, B the first match and C the last match.
    dialog.addSheet(new BaseSettingsSheet(QStringLiteral("A")), QString());
    auto *earlier = new BaseSettingsSheet(QStringLiteral("B"));
    auto *later = new BaseSettingsSheet(QStringLiteral("C"));
    dialog.addSheet(earlier, QStringLiteral("SAME"));
    dialog.addSheet(later, QStringLiteral("SAME"));

    dialog.setCurrentSheetShortcut(QStringLiteral("SAME"));
    Answerer answerer([](QDialog &) { return int(QDialog::Rejected); });
    dialog.exec();

    QCOMPARE(shownSheet(dialog), later);
}

void TestSettingsDialog::plainEntryLeavesTheSheetShown()
{
    TestCategorizedDialog dialog;
    auto *sheet = new BaseSettingsSheet(QStringLiteral("A"));
    dialog.addSheet(sheet, QString());
    dialog.addSheet(new BaseSettingsSheet(QStringLiteral("B")), QString());
    MenuSettingsPanelWidget *menu = dialog.categorizedWidget()->menuPanel();
    // The two sheets take rows 0 and 1, so the plain entry is row 2, the category row 3 and the
    // separator row 4.
    menu->addMenu(QStringLiteral("Plain"));
    menu->addCategory(QStringLiteral("Category"));
    menu->addSeparator();
    QListWidget *list = menuList(dialog);

    list->setCurrentRow(0);
    QCOMPARE(shownSheet(dialog), sheet);
    // Created after row 0 has been selected, so the spy counts just the change to row 2.
    QSignalSpy changes(menu, &MenuSettingsPanelWidget::currentSheetChanged);
    list->setCurrentRow(2);
    QCOMPARE(changes.count(), 1);
    // A plain entry has no sheet, so the signal carries an empty identifier and the page area
    // keeps the sheet it was showing.
    QCOMPARE(changes.first().first().toString(), QString());
    QCOMPARE(shownSheet(dialog), sheet);
    QVERIFY(!(list->item(3)->flags() & Qt::ItemIsSelectable));
    QVERIFY(!(list->item(4)->flags() & Qt::ItemIsSelectable));
    QVERIFY(list->item(2)->flags() & Qt::ItemIsSelectable);
}

void TestSettingsDialog::checkInformationReplacesTheSubTitle()
{
    TestCategorizedDialog dialog;
    auto *emptied = new InfoSheet(QStringLiteral("A"), QString());
    // Set before the sheet is added, to show that the empty sub-title from
    // checkInformationSettings() wins over the sheet's own one.
    emptied->setSheetSubTitle(QStringLiteral("own sub-title"));
    auto *plain = new BaseSettingsSheet(QStringLiteral("B"));
    plain->setSheetSubTitle(QStringLiteral("kept"));
    dialog.addSheet(emptied, QString());
    dialog.addSheet(plain, QString());
    QListWidget *list = menuList(dialog);

    // The roles after Qt::UserRole hold, in order, the sheet's identifier (+1), its sub-title
    // (+2), whether a custom sub-title colour applies (+3) and that colour (+4). The delegate
    // tests below fill the same roles by hand.
    QCOMPARE(list->item(0)->data(Qt::UserRole + 2).toString(), QString());
    QCOMPARE(list->item(0)->data(Qt::UserRole + 3).toBool(), true);
    QCOMPARE(list->item(0)->data(Qt::UserRole + 4).value<QColor>(), ColorUtils::bootstrapColorText(ColorUtils::Error));
    QCOMPARE(list->item(0)->data(Qt::UserRole + 1).toString(), emptied->uUid());
    QCOMPARE(list->item(1)->data(Qt::UserRole + 2).toString(), QStringLiteral("kept"));
    QCOMPARE(list->item(1)->data(Qt::UserRole + 3).toBool(), false);
    QVERIFY(emptied->uUid() != plain->uUid());
}

void TestSettingsDialog::labelsAreStylisedByName()
{
    auto *sheet = new BaseSettingsSheet(QStringLiteral("A"));
    // The title label sits one level deeper than the others, so the search for labels has to reach
    // nested children too.
    auto *inner = new QWidget(sheet);
    auto *title = new QLabel(QStringLiteral("Title"), inner);
    title->setObjectName(QStringLiteral("label_titleX"));
    auto *wrongCase = new QLabel(QStringLiteral("Not a title"), sheet);
    // Labels are recognised by how their object name begins, and case matters: "label_titleX" is
    // styled as a title, "Label_title" is left alone.
    wrongCase->setObjectName(QStringLiteral("Label_title"));
    auto *description = new QLabel(QStringLiteral("Description"), sheet);
    description->setObjectName(QStringLiteral("label_description_port"));
    description->setMargin(2);

    TestCategorizedDialog dialog;
    // Styling happens when the sheet is added, so the object names must be set before this call.
    dialog.addSheet(sheet, QString());

    QVERIFY(title->font().bold());
    QCOMPARE(title->contentsMargins(), QMargins(0, 10, 0, 0));
    QVERIFY(!wrongCase->font().bold());
    QCOMPARE(wrongCase->contentsMargins(), QMargins(0, 0, 0, 0));
    QVERIFY(description->wordWrap());
    QCOMPARE(description->margin(), 7);
    QVERIFY(!description->font().bold());
    // QColor keeps alpha in 16 bits, and 0.6 * 65535 is exactly 39321, so the value comes back
    // without a rounding error.
    QCOMPARE(description->palette().color(QPalette::WindowText).alphaF(), 0.6);
}

void TestSettingsDialog::delegatePaintsEntries_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("row");
    QTest::newRow("selected, custom colour ignored") << true << 0;
    QTest::newRow("unselected even row, custom colour") << false << 0;
    QTest::newRow("unselected odd row, custom colour") << false << 1;
}

void TestSettingsDialog::delegatePaintsEntries()
{
    QFETCH(bool, selected);
    QFETCH(int, row);

    // The colours are far apart, so a match within the tolerance tells which palette entry or
    // custom colour was used.
    const QColor base(255, 255, 255);
    const QColor alternate(230, 230, 200);
    const QColor highlight(0, 0, 160);
    const QColor highlightedText(255, 255, 0);
    const QColor windowText(0, 0, 0);
    const QColor custom(0, 200, 0);

    QStandardItemModel model;
    for (int i = 0; i < 2; ++i) {
        auto *item = new QStandardItem(QStringLiteral("Title WWW"));
        item->setData(QStringLiteral("Sub title WWW"), Qt::UserRole + 2);
        // The custom colour is switched on for both rows, which lets the selected case show that
        // the highlight colours take precedence over it.
        item->setData(true, Qt::UserRole + 3);
        item->setData(custom, Qt::UserRole + 4);
        model.appendRow(item);
    }

    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 100);
    option.palette.setColor(QPalette::Base, base);
    option.palette.setColor(QPalette::AlternateBase, alternate);
    option.palette.setColor(QPalette::Highlight, highlight);
    option.palette.setColor(QPalette::HighlightedText, highlightedText);
    option.palette.setColor(QPalette::WindowText, windowText);
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;

    QImage image(option.rect.size(), QImage::Format_RGB32);
    // Magenta is not among the colours of the test, so a corner the delegate failed to paint is
    // noticed.
    image.fill(Qt::magenta);
    {
        // The inner block ends the painter before the image is read, so all painting is finished
        // by then.
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPointSize(16);
        painter.setFont(font);
        MenuPanelSettingsDelegate delegate;
        delegate.paint(&painter, option, model.index(row, 0));
    }

    // Unselected rows alternate by their index: row 0 takes Base and row 1 AlternateBase.
    const QColor background = selected ? highlight : (row % 2 == 0 ? base : alternate);
    const QColor textColor = selected ? highlightedText : windowText;
    const QColor subColor = selected ? highlightedText : custom;
    QCOMPARE(image.pixelColor(1, 1), background);
    QCOMPARE(image.pixelColor(399, 99), background);

    // Area from y=5 to y=95; the title above the centre line, the sub-title below it.
    const int centre = 50;
    QVERIFY(countNear(image, 5, centre - 1, textColor) > 10);
    // The sub-title is painted at 0.7 opacity, so neither the title's colour nor the sub-title's
    // own colour may appear at full strength below the centre. On a selected row that means yellow
    // (255, 255, 0) on (0, 0, 160) shows up as about (179, 179, 48).
    QCOMPARE(countNear(image, centre + 1, 95, textColor, 2), 0);
    QCOMPARE(countNear(image, centre + 1, 95, subColor, 2), 0);
    QVERIFY(countNear(image, centre + 1, 95, blend(subColor, background, 0.7)) > 10);
    // The colour that would be wrong in this case: the custom one on a selected row, the ordinary
    // text colour on an unselected one.
    const QColor otherSub = selected ? custom : windowText;
    QCOMPARE(countNear(image, centre + 1, 95, blend(otherSub, background, 0.7), 2), 0);
}

void TestSettingsDialog::delegateCentresATitleWithoutSubTitle()
{
    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("Title WWW"));
    // An empty sub-title must free its half of the entry, so the title moves from the upper half
    // to the middle of the 100 pixel high rectangle.
    item->setData(QString(), Qt::UserRole + 2);
    model.appendRow(item);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 100);
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::WindowText, Qt::black);
    option.state = QStyle::State_Enabled;

    QImage image(option.rect.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPointSize(16);
        painter.setFont(font);
        MenuPanelSettingsDelegate delegate;
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // Centred on the middle line: ink above and below it, none near the edges.
    QVERIFY(countNear(image, 30, 49, Qt::black) > 5);
    QVERIFY(countNear(image, 51, 70, Qt::black) > 5);
    // The wide tolerance of 60 also catches the dark grey pixels at the smoothed edges of letters,
    // which makes the check for empty bands stricter.
    QCOMPARE(countNear(image, 5, 25, Qt::black, 60), 0);
    QCOMPARE(countNear(image, 75, 95, Qt::black, 60), 0);
}

void TestSettingsDialog::delegateSizeIsThreeLines()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Title")));
    QStyleOptionViewItem option;
    MenuPanelSettingsDelegate delegate;
    // A standard delegate supplies the reference with the same option and index, so the test does
    // not depend on the font of the machine. A height of 17 would have to become 51, with the
    // width unchanged.
    QItemDelegate plain;
    const QSize base = plain.sizeHint(option, model.index(0, 0));
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(base.width(), base.height() * 3));
}

int main(int argc, char *argv[])
{
    // Declared first, so it is destroyed last and the directory outlives the application and the
    // tests.
    QTemporaryDir home;
    // HOME and the test mode of QStandardPaths are set before the application and any settings
    // exist, which keeps the files written by the tests out of the user's own configuration. This
    // order is why main() is written out instead of using QTEST_MAIN.
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestSettingsDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsdialog.moc"
