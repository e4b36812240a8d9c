/*
 * Runs the program's widgets under the English translation and checks what a user would read:
 * headers, placeholders, publish messages, log lines and save questions. The translator is
 * installed once before the tests, so every widget built later takes its texts from it. Most tests
 * show a widget, wait until it is exposed so that its layout has real sizes, compare texts and
 * widths, then hand it to a screenshot helper. Tests that need a project write one into a numbered
 * folder of a shared temporary directory and open it in the program-wide Project instance, which
 * they close again before the next test opens its own.
 */
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "src/common/Theme/GuiTheme.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameManagement_Url/TableEmailWidget.h"
#include "src/FrameManagement_Url/TableUrlWidget.h"
#include "src/FrameManagement_Url/WidgetManagement_Url.h"
#include "src/FramePageEditor/FlatButtonProgressWidget.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/Localization/FrameTraductionMessages.h"
#include "src/Localization/SiteluneLocalizerToolWidget.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MessagesLocalization/Editor/ListTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/LocalizerToolInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Widgets as the user sees them with the English interface file: no text shown as its key,
// headers and check boxes wide enough for their text.
class TestInterfaceTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name before the other tests; a failure here keeps them from
    // running.
    void initTestCase();
    void webMessagesEditor();
    void languageChooser();
    void urlTableHeaders();
    void linksAndEmailsHeaders();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once for
    // each row, so the two must be renamed together.
    void publishProgressShowsTheAddress_data();
    void publishProgressShowsTheAddress();
    void logLinesInEnglish();
    void saveQuestionsReadAlike();

private:
    // Saved for a look when SITELUNE_SCREENSHOTS names a folder.
    static void keepScreenshot(QWidget &widget, const QString &name);
    // The keys are untranslated header texts that must not appear; an empty list leaves the checks
    // for blank and cut-off headers.
    static void verifyHeadersWhole(const QHeaderView *header, const QStringList &keys);
    // A project whose site links to a web address and an e-mail address.
    bool openProjectWithLinks();

    // A member because installTranslator does not take ownership: the translator has to outlive
    // every widget the tests build.
    QTranslator mEnglish;
    // Holds the linked projects and the custom messages folder, and is deleted with the test
    // object.
    QTemporaryDir mDir;
    // Incremented before use, so the folders are linked1, linked2 and so on, and no project is
    // written over an earlier one.
    int mLinkedProjects = 0;
};

void TestInterfaceTexts::initTestCase()
{
    // Comes first, so that standard locations asked for afterwards point to Qt's test folders and
    // not to the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    const QString file = TestSupport::programDataDir() + QStringLiteral("languages/sitelune_en.qm");
    QVERIFY2(mEnglish.load(file), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&mEnglish));
    QVERIFY(mDir.isValid());
}

void TestInterfaceTexts::keepScreenshot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    // An unset variable and an empty one both read as an empty string, and then nothing is
    // written. The result of save is ignored, so a screenshot that cannot be written does not fail
    // a test.
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Every visible section but a stretched last one is at least as wide as its text asks.
void TestInterfaceTexts::verifyHeadersWhole(const QHeaderView *header, const QStringList &keys)
{
    // A failed check inside this helper marks the test as failed but returns from the helper
    // alone; the calling test goes on with its next line.
    const QAbstractItemModel *model = header->model();
    for (int section = 0; section < header->count(); ++section) {
        const QString text = model->headerData(section, header->orientation()).toString();
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QStringLiteral("column %1 has no header").arg(section)));
        // The part before the first bracket is compared, so a header such as "Source tr (fr)" is
        // reduced to "Source tr" and still caught as a bare key.
        for (const QString &key : keys)
            QVERIFY2(text.section(QLatin1Char('('), 0, 0).trimmed() != key, qPrintable(text));
        // A stretched last section gets whatever width is left over in the view, so its size says
        // nothing about its text and is not compared with the hint.
        const bool stretched = header->stretchLastSection() && section == header->count() - 1;
        if (!stretched)
            QVERIFY2(header->sectionSize(section) >= header->sectionSizeHint(section),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(text)
                                    .arg(header->sectionSize(section))
                                    .arg(header->sectionSizeHint(section))));
    }
}

void TestInterfaceTexts::webMessagesEditor()
{
    const LocalizerToolInput input(TestSupport::programDataDir() + QStringLiteral("languages/web_messages/"),
                                   mDir.path() + QStringLiteral("/custom/"), QStringLiteral("web_messages"));
    auto *editor = new SiteluneLocalizerToolWidget(nullptr, DataLocalizer::CustomizationMessages, input);
    FrameTraductionMessages frame(nullptr, editor);
    frame.resize(1300, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    const QLineEdit *search = editor->findChild<SearchLineEdit *>()->lineEdit();
    QVERIFY(!search->placeholderText().isEmpty());
    QVERIFY2(search->placeholderText() != QLatin1String("Search placeholder"), qPrintable(search->placeholderText()));

    // The row check makes sure that the header widths are measured on a filled table.
    ListWidgetTranslations *table = editor->listPanel()->tableWidget();
    QVERIFY(table->rowCount() > 0);
    verifyHeadersWhole(table->horizontalHeader(), {QStringLiteral("Source tr"), QStringLiteral("Target tr"),
                                                   QStringLiteral("Custom tr")});
    // Until the user moves the splitter, every column shows without scrolling sideways.
    QTRY_VERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));
    table->selectRow(0);
    // Lets the selection take effect in the editor before the picture is taken.
    QCoreApplication::processEvents();
    keepScreenshot(frame, QStringLiteral("interfacetexts_webmessages"));
}

void TestInterfaceTexts::languageChooser()
{
    LangChooserDialog chooser(nullptr, {});
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QCheckBox *all = chooser.findChild<QCheckBox *>();
    QVERIFY(all);
    QVERIFY2(all->text() != QLatin1String("See all langs"), qPrintable(all->text()));
    // The size hint covers the box and its whole label, so a narrower widget would cut the text.
    QVERIFY(all->width() >= all->sizeHint().width());
    const QLineEdit *search = chooser.findChild<SearchLineEdit *>()->lineEdit();
    QVERIFY2(search->placeholderText() != QLatin1String("Search placeholder"), qPrintable(search->placeholderText()));
    keepScreenshot(chooser, QStringLiteral("interfacetexts_langchooser"));
}

void TestInterfaceTexts::urlTableHeaders()
{
    TableUrlWidget table;
    table.resize(900, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    verifyHeadersWhole(table.horizontalHeader(), {});
    keepScreenshot(table, QStringLiteral("interfacetexts_urltable"));
}

bool TestInterfaceTexts::openProjectWithLinks()
{
    const QString folder = mDir.path() + QStringLiteral("/linked%1/").arg(++mLinkedProjects);
    // mkpath creates the project folder itself along with the nested ones, so the save below has a
    // place to write.
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    // This local project serves to write the files; the tests then work on Project::instance(),
    // which reads them back from disk.
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("en"));
    auto *url = new EntityUrl_www;
    url->setKey(QStringLiteral("https://bakery.example/"));
    record.cookieBannerSettings()->link()->setTarget(url);
    // The order matters: opening is tried after a successful save, and the album below is saved
    // into the instance, which must have the project open by then.
    if (!record.saveNewProject(folder + Project::projectFileName()) || !Project::instance()->openProject(folder, false))
        return false;
    // The e-mail address enters the project through a photo of this album, while the web address
    // comes from the cookie banner's link, so the two reach the link lists from different places.
    GalleryObject album;
    auto *photo = new ImageGallery(QStringLiteral("bread.jpg"));
    auto *mail = new EntityMail;
    mail->setKey(QStringLiteral("orders@bakery.example"));
    photo->link()->setTarget(mail);
    album.appendImage(photo);
    return album.save(QStringLiteral("p_album_a"), Project::instance());
}

void TestInterfaceTexts::linksAndEmailsHeaders()
{
    QVERIFY(openProjectWithLinks());
    WidgetManagement_Url widget;
    widget.resize(806, 900);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The project holds one e-mail address, so one row is expected, and it must be the address set
    // on the album's photo.
    QCOMPARE(widget.emailTable()->rowCount(), 1);
    QCOMPARE(widget.emailTable()->emailAt(0), QStringLiteral("orders@bakery.example"));
    // Beside the address, the list keeps a narrow margin column that has no heading.
    const QHeaderView *emails = widget.emailTable()->horizontalHeader();
    // The e-mail header is checked by hand because verifyHeadersWhole would fail on the margin
    // column, whose heading is empty.
    QCOMPARE(emails->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Email address"));
    QVERIFY(emails->sectionSize(0) >= emails->sectionSizeHint(0));
    verifyHeadersWhole(widget.urlTable()->horizontalHeader(), {});
    keepScreenshot(widget, QStringLiteral("interfacetexts_linksandemails"));
    Project::instance()->closeProject();
}

void TestInterfaceTexts::publishProgressShowsTheAddress_data()
{
    // "message" is what the widget is given; "shown" is the part that has to stay readable in it,
    // which for a short message is the whole text.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short message whole") << "Generating files..." << "Generating files...";
    QTest::newRow("ftps with port and passive mode")
        << "Connect to host : FTPS Explicit (TLS)://127.0.0.1:2121 (passive mode)" << "127.0.0.1:2121 (passive mode)";
    QTest::newRow("long host name") << "Connect to host : SFTP://ftp.cluster021.example.com"
                                    << "ftp.cluster021.example.com";
    // As the publisher says it, from settings that carry the passive flag.
    FTPSettingsSerializable sftp;
    QVERIFY(sftp.fromString(QStringLiteral("<FTPSettingsSerializable><protocol val=\"8\"/><host val=\"127.0.0.1\"/>"
                                           "<port val=\"2222\"/><psv val=\"true\"/></FTPSettingsSerializable>")));
    // The explicit QString gives the row the exact type of its column, even in a build where
    // joining strings with + yields a string builder expression.
    QTest::newRow("sftp from its settings") << QString("Connect to host : " + sftp.friendlyLabel()) << "127.0.0.1:2222";
    QTest::newRow("ftps with a long host name and port")
        << "Connect to host : FTPS Explicit (TLS)://ftp.cluster021.hosting.example.com:2121"
        << "ftp.cluster021.hosting.example.com:2121";
}

// The editor's Publish button: its running message keeps the server's address in view, on the
// lines above the bar, none of them under the stop button.
void TestInterfaceTexts::publishProgressShowsTheAddress()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QWidget holder;
    auto *progress = new FlatButtonProgressWidget(&holder);
    // Takes the fixed size of the orange button style, since the text has to fit that room and not
    // one the layout would choose.
    progress->setFixedSize(GuiTheme::buttonStyleOrange().fixedSize);
    progress->onColorBackgroundChanged(GuiTheme::colorOrange());
    holder.resize(progress->size());
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // The process is started before the message arrives, as the checks below concern the running
    // state with its bar and stop button.
    progress->startProcess();
    progress->onProgressMessage(message);
    // The tooltip keeps the full message, so nothing is lost where the lines on the button are
    // shortened.
    QCOMPARE(progress->toolTip(), message);

    const QStringList lines = progress->messageLines();
    QVERIFY(!lines.isEmpty());
    // A line may end inside the address: read across the lines, it is whole.
    QVERIFY2(lines.join(QString()).remove(QLatin1Char(' ')).contains(QString(shown).remove(QLatin1Char(' '))),
             qPrintable(lines.join(QLatin1Char('|'))));
    const QRect room = progress->runningTextRect();
    // Drawn in whole words, smaller where the room needs it, never below 8 px.
    const QFont font = progress->messageLinesFont();
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels.
    QVERIFY(font.pixelSize() >= 8);
    const QFontMetrics metrics(font);
    // Height is counted in full line spacings: three lines at 12 px need a room of at least 36 px.
    QVERIFY2(lines.size() * metrics.lineSpacing() <= room.height(), qPrintable(lines.join(QLatin1Char('|'))));
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= room.width(), qPrintable(line));
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A room from 0 with
    // height 30 ends at 29, so a bar starting at 30 passes and one at 29 overlaps. The same holds
    // for right() below.
    QVERIFY(room.bottom() < progress->barRect().top());
    QVERIFY(room.right() < progress->stopButton()->geometry().left());
    // The row's tag becomes part of the file name, so each row keeps its own picture: "long host
    // name" ends in long_host_name.png.
    keepScreenshot(holder, QStringLiteral("interfacetexts_publishprogress_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

// The log the user opens from a failure card reads in the interface's language: lines written
// by the link list, the project, the web-font catalogue and the page tree hold no French.
void TestInterfaceTexts::logLinesInEnglish()
{
    // Created before the project is opened, so that the lines written from then on are captured.
    LogCapture log;
    QVERIFY(openProjectWithLinks());
    {
        // The inner block destroys the widget before the project it lists is closed.
        WidgetManagement_Url links;
        QVERIFY(!links.urlTable()->uncheckedUrls().isEmpty());
    }
    Project::instance()->closeProject();
    // A project that was never opened must refuse to save, and a folder that does not exist must
    // refuse to open; both calls are made for the messages they may log.
    Project closed;
    QVERIFY(!closed.saveProject());
    QVERIFY(!closed.openProject(mDir.path() + QStringLiteral("/missing/"), false));
    // With the downloaded catalogue removed, load() starts without that file. The result of remove
    // is ignored because the file may not be there at all.
    QFile::remove(GFontInfos::downloadedCatalogPath());
    GFontInfos catalogue;
    catalogue.load();
    {
        // A page of the tree that the editor does not open.
        PageTreeView pages(nullptr, PageTreeView::PagesBranch, false);
        VirtualStandardItem page(QStringLiteral("about.xml"), false, nullptr);
        // The method is called by its name through Qt's meta-object system, so renaming it or
        // changing its argument type shows up here at run time, not when compiling.
        QVERIFY(QMetaObject::invokeMethod(&pages, "onSelectionChanged", Q_ARG(VirtualStandardItem *, &page)));
    }

    const QStringList lines = log.texts();
    // The two counts guard the language check below, which would pass on an empty log; the second
    // makes sure that a line mentioning a page is among those captured.
    QVERIFY2(lines.size() >= 5, qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.filter(QStringLiteral("page ")).size() >= 1, qPrintable(lines.join(QLatin1Char('\n'))));
    // An accented letter anywhere is enough for a match, while words must stand whole: "une" does
    // not match inside "tune", and "impossible a" leaves the English "impossible" alone. Log texts
    // with an English word from the list, such as "pour", would fail too.
    const QRegularExpression french(
        QStringLiteral("[àâçéèêëîïôûù]|\\b(pas|serveur|dossier|fichier|trouv\\w*|doit|etre|n'existe|n'est|impossible a|"
                       "osbsolete|vide|invalide|une|des|les|avec|pour|dans|langue|efface|donn\\w*)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : lines)
        QVERIFY2(!french.match(line).hasMatch(), qPrintable(line));
}

// The question of a frame left with changes and that of the web messages editor are one
// sentence, as the user reads it.
void TestInterfaceTexts::saveQuestionsReadAlike()
{
    QStringList asked;
    // The answerer stands in for the user on each dialog and notes the question asked. It holds a
    // reference to the local list, so it must be taken out before this function ends. Dialogs that
    // are not message boxes are rejected and leave no entry.
    DialogBase::setTestAnswerer([&asked](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        asked << box->text();
        // Shown for the screenshot, so that the box has its final layout when it is grabbed.
        box->show();
        keepScreenshot(*box, QStringLiteral("interfacetexts_save_question_%1").arg(asked.size()));
        return int(QMessageBox::No);
    });
    InputValidatorUtils::confirmSavingElement(nullptr);

    const LocalizerToolInput input(TestSupport::programDataDir() + QStringLiteral("languages/web_messages/"),
                                   mDir.path() + QStringLiteral("/custom/"), QStringLiteral("web_messages"));
    SiteluneLocalizerToolWidget editor(nullptr, DataLocalizer::CustomizationMessages, input);
    // Marks the editor as changed, which gives it a reason to ask; answered with No, it must still
    // allow closing.
    editor.setModified(true);
    QVERIFY(editor.mayClose(&editor, [] { return true; }, [] {}));
    // Puts back an empty answerer, so later dialogs no longer reach the lambda and its local list.
    DialogBase::setTestAnswerer({});
    const QString question = QStringLiteral("Do you want to save your changes?");
    // Comparing the whole list also proves that each of the two places asked exactly once.
    QCOMPARE(asked, (QStringList{question, question}));
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestInterfaceTexts)

#include "tst_interfacetexts.moc"
