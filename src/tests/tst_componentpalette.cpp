#include "MObject/MObject.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Elements/DataRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemClipboard.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ItemDragCursor.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QDrag>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Every set "sl_id" and "unid_comp" value of an element dump, in document order.
QStringList identifiers(const QString &xml)
{
    QStringList found;
    QDomDocument document;
    if (!document.setContent(xml))
        return found;
    for (const char *key : {"sl_id", "unid_comp"}) {
        const QDomNodeList nodes = document.elementsByTagName(QLatin1String(key));
        for (int i = 0; i < nodes.size(); ++i) {
            const QString value = nodes.at(i).toElement().attribute(QStringLiteral("val"));
            if (!value.isEmpty())
                found << QLatin1String(key) + QLatin1Char('=') + value;
        }
    }
    return found;
}

} // namespace

class TestComponentPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void clicksInsertFreshIdentifiers();
    void dragOnlyElementsWarn();
    void dragPayloadFollowsScreen_data();
    void dragPayloadFollowsScreen();
    void dragCursorWithoutIcon();
    void clipboardButtonTakesElementsOnly();

private:
    std::unique_ptr<PageLayoutEditor> mEditor;
};

void TestComponentPalette::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    mEditor = std::make_unique<PageLayoutEditor>();
}

void TestComponentPalette::cleanup()
{
    DialogBase::setTestAnswerer({});
    mEditor->scene()->setBScreen(BScreenDefinition::Lg);
}

void TestComponentPalette::clicksInsertFreshIdentifiers()
{
    DataCompContactForm form;
    ButtonItemGenerator button(nullptr, mEditor->scene());
    button.setElement(&form);
    QVERIFY(button.isClickAllowed());
    QSignalSpy clicked(&button, &ButtonItemGenerator::clickXmlComponent);
    button.click();
    button.click();
    QCOMPARE(clicked.count(), 2);
    const QString first = clicked.at(0).first().toString();
    const QString second = clicked.at(1).first().toString();
    QCOMPARE(MObject::classNameOfXmlDatas(first), QStringLiteral("DataCompContactForm"));
    const QStringList firstIds = identifiers(first);
    const QStringList secondIds = identifiers(second);
    QVERIFY(firstIds.filter(QStringLiteral("unid_comp=")).size() == 1);
    QVERIFY(firstIds.filter(QStringLiteral("sl_id=")).size() >= 1);
    for (const QString &id : firstIds)
        QVERIFY2(!secondIds.contains(id), qPrintable(id));
}

void TestComponentPalette::dragOnlyElementsWarn()
{
    DataRowJump jump;
    ButtonItemGenerator button(nullptr, mEditor->scene());
    button.setElement(&jump);
    QVERIFY(!button.isClickAllowed());
    QStringList shown;
    DialogBase::setTestAnswerer([&shown](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        shown << (box ? box->text() : QString());
        return int(QMessageBox::Ok);
    });
    QSignalSpy clicked(&button, &ButtonItemGenerator::clickXmlComponent);
    button.click();
    QCOMPARE(shown, QStringList{QStringLiteral("You can use this item by dragging with mouse")});
    QCOMPARE(clicked.count(), 0);

    // Dragging it works.
    std::unique_ptr<QMimeData> data(button.createDragMimeData());
    QCOMPARE(MObject::classNameOfXmlDatas(QString::fromUtf8(data->data(QStringLiteral("sl5Lg/xml")))),
             QStringLiteral("DataRowJump"));
}

void TestComponentPalette::dragPayloadFollowsScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("format");
    QTest::newRow("Lg") << int(BScreenDefinition::Lg) << QStringLiteral("sl5Lg/xml");
    QTest::newRow("Md") << int(BScreenDefinition::Md) << QStringLiteral("sl5Md/xml");
    QTest::newRow("Xs") << int(BScreenDefinition::Xs) << QStringLiteral("sl5Xs/xml");
}

void TestComponentPalette::dragPayloadFollowsScreen()
{
    QFETCH(int, screen);
    QFETCH(QString, format);
    mEditor->scene()->setBScreen(screen);
    DataCompContactForm form;
    ButtonItemGenerator button(nullptr, mEditor->scene());
    button.setElement(&form);
    const QString before = button.xml();
    std::unique_ptr<QMimeData> data(button.createDragMimeData());
    QCOMPARE(data->formats(), QStringList{format});
    const QString carried = QString::fromUtf8(data->data(format));
    QCOMPARE(carried, button.xml());
    QVERIFY(carried != before);

    // Text that is no element is carried as it stands.
    button.setXml(QStringLiteral("<dump class=\"QFile\"/>"));
    data.reset(button.createDragMimeData());
    QCOMPARE(data->data(format), QByteArray("<dump class=\"QFile\"/>"));
}

void TestComponentPalette::dragCursorWithoutIcon()
{
    QWidget source;
    QDrag drag(&source);
    setItemDragCursor(&drag, QStringLiteral(":/Components/toolbar/icon_items/NoSuchKind.png"));
    const QPixmap cursor = drag.dragCursor(Qt::MoveAction);
    QCOMPARE(cursor.size(), QSize(40, 40));
    const QImage image = cursor.toImage();
    // The arrows lie in the top-left corner; the icon's place stays empty.
    QVERIFY(qAlpha(image.pixel(13, 13)) > 0);
    QCOMPARE(qAlpha(image.pixel(35, 35)), 0);
}

void TestComponentPalette::clipboardButtonTakesElementsOnly()
{
    ButtonItemClipboard button(nullptr, mEditor.get());
    button.hide();
    auto offer = [](const QString &format, const QString &xml) {
        auto *data = new QMimeData;
        data->setData(format, xml.toUtf8());
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    };

    offer(QStringLiteral("sl5Lg/xml"), QStringLiteral("<dump class=\"QFile\"><fileName>/etc/passwd</fileName></dump>"));
    button.onClipboardChanged();
    QVERIFY(button.isHidden());
    QVERIFY(button.xml().isEmpty());

    DataCompContactForm form;
    const QString xml = form.toString(QStringLiteral("dump"));
    offer(QStringLiteral("sl5Md/xml"), xml);
    button.onClipboardChanged();
    QVERIFY(button.isHidden());

    offer(QStringLiteral("sl5Lg/xml"), xml);
    button.onClipboardChanged();
    QVERIFY(!button.isHidden());
    QCOMPARE(button.xml(), xml);
    QCOMPARE(button.text(), QStringLiteral("One item to drag in clipboard"));
}

QTEST_MAIN(TestComponentPalette)
#include "tst_componentpalette.moc"
