#include "src/FrameManagement_Url/TableUrlWidget.h"
#include "src/Localization/FrameTraductionMessages.h"
#include "src/Localization/SiteluneLocalizerToolWidget.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"
#include "zarnkit/Choosers/LangChooserDialog.h"
#include "zarnkit/MessagesLocalization/Editor/ListTranslationsPanel.h"
#include "zarnkit/MessagesLocalization/Editor/ListWidgetTranslations.h"
#include "zarnkit/MessagesLocalization/LocalizerToolInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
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
    void initTestCase();
    void webMessagesEditor();
    void languageChooser();
    void urlTableHeaders();

private:
    // Saved for a look when SITELUNE_SCREENSHOTS names a folder.
    static void keepScreenshot(QWidget &widget, const QString &name);
    static void verifyHeadersWhole(const QHeaderView *header, const QStringList &keys);

    QTranslator mEnglish;
    QTemporaryDir mDir;
};

void TestInterfaceTexts::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString file = TestSupport::programDataDir() + QStringLiteral("languages/sitelune_en.qm");
    QVERIFY2(mEnglish.load(file), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&mEnglish));
    QVERIFY(mDir.isValid());
}

void TestInterfaceTexts::keepScreenshot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!folder.isEmpty())
        widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Every visible section but a stretched last one is at least as wide as its text asks.
void TestInterfaceTexts::verifyHeadersWhole(const QHeaderView *header, const QStringList &keys)
{
    const QAbstractItemModel *model = header->model();
    for (int section = 0; section < header->count(); ++section) {
        const QString text = model->headerData(section, header->orientation()).toString();
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QStringLiteral("column %1 has no header").arg(section)));
        for (const QString &key : keys)
            QVERIFY2(text.section(QLatin1Char('('), 0, 0).trimmed() != key, qPrintable(text));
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

    ListWidgetTranslations *table = editor->listPanel()->tableWidget();
    QVERIFY(table->rowCount() > 0);
    verifyHeadersWhole(table->horizontalHeader(), {QStringLiteral("Source tr"), QStringLiteral("Target tr"),
                                                   QStringLiteral("Custom tr")});
    // Until the user moves the splitter, every column shows without scrolling sideways.
    QTRY_VERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));
    table->selectRow(0);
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

QTEST_MAIN(TestInterfaceTexts)
#include "tst_interfacetexts.moc"
