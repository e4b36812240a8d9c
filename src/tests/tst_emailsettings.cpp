/*
 * Follows the e-mail settings of a publication from storage to screen: the XML record, the
 * conversion to the Hostkit settings type, the dialog for one variable and the form that lists
 * them. Most tests start from the values set by fill and check that they arrive unchanged at the
 * other end. Where code opens a dialog, an Answerer takes the user's place for as long as it
 * lives. Its hook is set for DialogBase as a whole, so an Answerer has to exist before the call
 * that opens a dialog, and two of them must not overlap.
 */
#include "Hostkit/EmailPhpSettings.h"
#include "Hostkit/VariableEmailPhpSettings.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/FramePublicationSettings/EditEmailVariableDialog.h"
#include "src/FramePublicationSettings/EmailSettingsForm.h"
#include "src/WebSynchronization/PublicationSettings/EmailSettings.h"
#include "src/WebSynchronization/PublicationSettings/EmailVariableSettings.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Returns an object without an owner; fill hands it to the settings at once.
EmailVariableSettings *variable(const QString &name, const QString &value)
{
    auto *made = new EmailVariableSettings;
    made->setName(name);
    made->setValue(value);
    return made;
}

// Two variables, a header, the warning off and an older default recipient.
void fill(EmailSettings &settings)
{
    // A fresh record is not initialized, has no variables and leaves the warning flag off, so
    // these values show whether a field really travelled or just has its default.
    settings.setInitializedByUser(true);
    settings.appendVariable(variable(QStringLiteral("Reply-To"), QStringLiteral("[mail]")));
    settings.appendVariable(variable(QStringLiteral("X-Site"), QStringLiteral("shop")));
    settings.setAdditionnalMailHeader(QStringLiteral("X-Extra: 1"));
    settings.setDisablePhpMailWarning(true);
    settings.setDefaultTitleEmail(QStringLiteral("Hello"));
    settings.defaultEmail()->setKey(QStringLiteral("owner@site.test"));
}

// Runs the answer on every dialog shown while it lives; message box texts are kept.
struct Answerer
{
    QStringList boxes;
    // Message boxes are not counted here; their number is the size of boxes.
    int dialogs = 0;
    explicit Answerer(std::function<int(QDialog &)> answer)
    {
        // The function holds a pointer to this object, so an Answerer has to stay where it was
        // made for as long as the hook is set.
        DialogBase::setTestAnswerer([this, answer](QDialog &dialog) {
            // Message boxes are answered here and never reach the test's function, which can
            // therefore expect the dialog it is waiting for.
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                boxes << box->text();
                return int(QMessageBox::Ok);
            }
            ++dialogs;
            return answer(dialog);
        });
    }
    // Without this the hook would keep a pointer to a destroyed object and use it on the next
    // dialog.
    ~Answerer() { DialogBase::setTestAnswerer({}); }
};

// Gives each row as "name=value", so a whole table can be compared in one step. Both cells of a
// row must exist.
QStringList rowTexts(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + QLatin1Char('=') + table->item(row, 1)->text();
    return rows;
}

} // namespace

class TestEmailSettings : public QObject
{
    Q_OBJECT
private slots:
    void roundTripThroughXml();
    void registeredByName();
    void conversionKeepsOrderLeavesDefaultsOut();
    void variableDialogRefusesBlanks_data();
    void variableDialogRefusesBlanks();
    void existingVariableNameReadOnly();
    void formAddOffersMyVar();
    void formEditRemoveReset();
    void formFillsAndWritesBack();
    void shots();
};

void TestEmailSettings::roundTripThroughXml()
{
    EmailSettings settings;
    fill(settings);
    const QString xml = settings.toString(QStringLiteral("email"));
    // The spelling with three n in a row is the key as stored. Files are read by that key, so it
    // cannot be changed here alone.
    QVERIFY(xml.contains(QStringLiteral("additionnnal_mail_header")));
    // Keys in their stored order.
    const QStringList keys = {"initialized_by_user", "email_variables", "default_email", "default_title_email",
                              "additionnnal_mail_header", "disable_php_mail_warning"};
    // Starting at -1 covers two failures with one comparison: a key out of order comes before the
    // last one, and a missing key gives -1, which is not greater either.
    int last = -1;
    for (const QString &key : keys) {
        // The bracket in front makes this find the opening tag and not the same word elsewhere in
        // the text.
        const int at = xml.indexOf(QLatin1Char('<') + key);
        QVERIFY2(at > last, qPrintable(key));
        last = at;
    }

    EmailSettings read;
    QVERIFY(read.fromString(xml, QStringLiteral("email")));
    // Writing the record again and comparing the text covers all stored fields, including those
    // not checked one by one below.
    QCOMPARE(read.toString(QStringLiteral("email")), xml);
    QCOMPARE(read.variableList().size(), 2);
    QCOMPARE(read.variableList().at(1)->value(), QStringLiteral("shop"));
    QCOMPARE(read.defaultEmailAddress(), QStringLiteral("owner@site.test"));

    // A record without these keys keeps the defaults.
    EmailSettings older;
    QVERIFY(older.fromString(QStringLiteral("<email><default_title_email>T</default_title_email></email>"),
                             QStringLiteral("email")));
    QVERIFY(!older.isInitializedByUser());
    QVERIFY(older.variableList().isEmpty());
    QVERIFY(!older.disablePhpMailWarning());
}

// Objects are created by class name through MObject::newInstance, so both names must be
// registered. The cast also catches a name registered for another class.
void TestEmailSettings::registeredByName()
{
    std::unique_ptr<MObject> made(MObject::newInstance(QStringLiteral("EmailVariableSettings")));
    QVERIFY(qobject_cast<EmailVariableSettings *>(made.get()));
    std::unique_ptr<MObject> settings(MObject::newInstance(QStringLiteral("EmailSettings")));
    QVERIFY(qobject_cast<EmailSettings *>(settings.get()));
}

void TestEmailSettings::conversionKeepsOrderLeavesDefaultsOut()
{
    EmailSettings settings;
    fill(settings);
    const EmailPhpSettings php = settings.toEmailPhpSettings();
    QVERIFY(php.isInitialized());
    const QList<VariableEmailPhpSettings> variables = php.emailVariables();
    QCOMPARE(variables.size(), 2);
    QCOMPARE(variables.at(0).name(), QStringLiteral("Reply-To"));
    QCOMPARE(variables.at(0).value(), QStringLiteral("[mail]"));
    QCOMPARE(variables.at(1).name(), QStringLiteral("X-Site"));
    QCOMPARE(php.additionnalMailHeader(), QStringLiteral("X-Extra: 1"));
    // The flag arrives with the value it had in fill; it is not inverted on the way.
    QVERIFY(php.phpMailWarning());
    // Neither the default recipient nor the default title travel.
    QVERIFY(!php.toString().contains(QStringLiteral("owner@site.test")));
    QVERIFY(!php.toString().contains(QStringLiteral("Hello")));

    // Without variables nothing is made up: the writer of the common file applies the defaults.
    EmailSettings empty;
    // Each call builds a separate object, so nothing is carried over between these two lines.
    QVERIFY(empty.toEmailPhpSettings().emailVariables().isEmpty());
    QVERIFY(!empty.toEmailPhpSettings().isInitialized());
}

// The last two columns give what the variable holds after accept(). A refused entry leaves "Old"
// and "old" in place, including the half that was filled in correctly.
void TestEmailSettings::variableDialogRefusesBlanks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedValue");
    QTest::newRow("blank name") << "   " << "v" << false << "Old" << "old";
    QTest::newRow("blank value") << "N" << " \t " << false << "Old" << "old";
    // Blanks at both ends go and inner runs of blanks and tabs become one blank, so "  a  \t b  "
    // is stored as "a b".
    QTest::newRow("simplified") << "  X-My   Var " << "  a  \t b  " << true << "X-My Var" << "a b";
}

void TestEmailSettings::variableDialogRefusesBlanks()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(QString, storedName);
    QFETCH(QString, storedValue);
    EmailVariableSettings target;
    target.setName(QStringLiteral("Old"));
    target.setValue(QStringLiteral("old"));
    // The last argument tells whether the name may be edited: true for a new variable, false for
    // an existing one.
    EditEmailVariableDialog dialog(nullptr, &target, true);
    QCOMPARE(dialog.size(), QSize(446, 167));
    QVERIFY(!dialog.nameEdit()->isReadOnly());
    QCOMPARE(dialog.nameEdit()->objectName(), QStringLiteral("edit_var_name"));
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Old"));
    dialog.nameEdit()->setText(name);
    dialog.valueEdit()->setText(value);
    // Has to be in place before accept(), because a refusal shows a message box that would
    // otherwise wait for a user.
    Answerer answers([](QDialog &) { return 0; });
    dialog.accept();
    // A refused dialog stays open without a result, which differs from Accepted just as a
    // cancelled one does.
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(answers.boxes.size(), accepted ? 0 : 1);
    QCOMPARE(target.name(), storedName);
    QCOMPARE(target.value(), storedValue);
}

void TestEmailSettings::existingVariableNameReadOnly()
{
    EmailVariableSettings target;
    target.setName(QStringLiteral("X-Site"));
    target.setValue(QStringLiteral("shop"));
    EditEmailVariableDialog dialog(nullptr, &target, false);
    QVERIFY(dialog.nameEdit()->isReadOnly());
    QCOMPARE(dialog.valueEdit()->text(), QStringLiteral("shop"));
    // Typing changes only the field; the variable is written when the dialog is accepted.
    dialog.valueEdit()->setText(QStringLiteral("store"));
    // Cancel leaves the variable.
    dialog.reject();
    QCOMPARE(target.value(), QStringLiteral("shop"));
}

void TestEmailSettings::formAddOffersMyVar()
{
    EmailSettingsForm form;
    // Watches the signal by which the form reports changes: cancelling must not send it, adding
    // must send it once.
    QSignalSpy modified(&form, &EmailSettingsForm::modified);
    QString offered;
    QString title;
    {
        // This Answerer ends with the block, which clears the hook before the next one sets it.
        Answerer cancel([&offered, &title](QDialog &dialog) {
            offered = qobject_cast<EditEmailVariableDialog *>(&dialog)->nameEdit()->text();
            title = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        form.addButton()->click();
        QCOMPARE(cancel.dialogs, 1);
    }
    QCOMPARE(offered, QStringLiteral("MyVar"));
    QCOMPARE(title, QStringLiteral("Add Variable"));
    QCOMPARE(form.table()->rowCount(), 0);
    QCOMPARE(modified.count(), 0);

    Answerer accept([](QDialog &dialog) {
        // The name is left as offered, and the value loses its blanks when accepted, which gives
        // the row "MyVar=42".
        qobject_cast<EditEmailVariableDialog *>(&dialog)->valueEdit()->setText(QStringLiteral(" 42 "));
        dialog.accept();
        // No event loop runs the dialog here, so the result set by accept() is handed back as the
        // answer.
        return dialog.result();
    });
    form.addVariable();
    QCOMPARE(rowTexts(form.table()), QStringList({"MyVar=42"}));
    QCOMPARE(modified.count(), 1);
    // Rows are not edited in place.
    QVERIFY(!(form.table()->item(0, 0)->flags() & Qt::ItemIsEditable));
}

void TestEmailSettings::formEditRemoveReset()
{
    EmailSettings settings;
    fill(settings);
    EmailSettingsForm form;
    form.setParameters(settings);
    // Created after setParameters, so the signals sent while the table fills are not counted.
    QSignalSpy modified(&form, &EmailSettingsForm::modified);
    // Nothing current: edit and remove are off and do nothing.
    form.table()->setCurrentCell(-1, -1);
    QVERIFY(!form.editButton()->isEnabled());
    form.removeVariable();
    QCOMPARE(form.table()->rowCount(), 2);
    QCOMPARE(modified.count(), 0);

    form.table()->setCurrentCell(1, 0);
    QVERIFY(form.editButton()->isEnabled());
    QVERIFY(form.removeButton()->isEnabled());
    {
        Answerer edit([](QDialog &dialog) {
            auto *variableDialog = qobject_cast<EditEmailVariableDialog *>(&dialog);
            // A failing QVERIFY runs a plain return, which a function returning int does not
            // allow. The inner function returns nothing and so makes the check possible; after a
            // failure the outer one still goes on and answers the dialog.
            [&] { QVERIFY(variableDialog->nameEdit()->isReadOnly()); }();
            variableDialog->valueEdit()->setText(QStringLiteral("store"));
            dialog.accept();
            return dialog.result();
        });
        // The item is in the value column, and the whole variable is edited all the same.
        form.onItemDoubleClicked(form.table()->item(1, 1));
    }
    QCOMPARE(rowTexts(form.table()), QStringList({"Reply-To=[mail]", "X-Site=store"}));
    QCOMPARE(modified.count(), 1);

    // Row 1 is still the current one after the edit, so X-Site is removed and Reply-To stays.
    form.removeVariable();
    QCOMPARE(rowTexts(form.table()), QStringList({"Reply-To=[mail]"}));
    QCOMPARE(modified.count(), 2);

    form.resetParameters();
    QCOMPARE(form.table()->rowCount(), 0);
    QVERIFY(form.headerEdit()->text().isEmpty());
    QVERIFY(!form.warningCheck()->isChecked());
    // Two signals came before the reset, so this asks for at least one more and leaves the exact
    // number open.
    QVERIFY(modified.count() >= 3);
}

void TestEmailSettings::formFillsAndWritesBack()
{
    EmailSettings settings;
    fill(settings);
    EmailSettingsForm form;
    QSignalSpy modified(&form, &EmailSettingsForm::modified);
    form.setParameters(settings);
    // One signal per row at least.
    QVERIFY(modified.count() >= 2);
    QCOMPARE(rowTexts(form.table()), QStringList({"Reply-To=[mail]", "X-Site=shop"}));
    QCOMPARE(form.headerEdit()->text(), QStringLiteral("X-Extra: 1"));
    QVERIFY(form.warningCheck()->isChecked());

    // The number of signals sent while filling is not fixed, so the next checks count from here.
    const int before = modified.count();
    // The box was checked, so the click clears it, and the record written below must say false.
    form.warningCheck()->click();
    QCOMPARE(modified.count(), before + 1);
    // One key adds one character at the end, turning "X-Extra: 1" into "X-Extra: 12", and counts
    // as one change.
    QTest::keyClicks(form.headerEdit(), QStringLiteral("2"));
    QCOMPARE(modified.count(), before + 2);

    EmailSettings written;
    // The form fills an object supplied by the caller; the settings it was loaded from are not
    // used for this.
    form.getParameters(&written);
    QCOMPARE(written.variableList().size(), 2);
    QCOMPARE(written.variableList().at(0)->name(), QStringLiteral("Reply-To"));
    QCOMPARE(written.additionnalMailHeader(), QStringLiteral("X-Extra: 12"));
    QVERIFY(!written.disablePhpMailWarning());
}

void TestEmailSettings::shots()
{
    EmailSettings settings;
    fill(settings);
    EmailSettingsForm form;
    form.setParameters(settings);
    form.resize(520, 360);
    EmailVariableSettings target;
    EditEmailVariableDialog dialog(nullptr, &target, true);
    // Drawing the form into an image works without showing it, so this part runs on every pass.
    QVERIFY(!form.grab().isNull());
    // The images are written only on request, into the working directory, and are not compared
    // with anything.
    if (qEnvironmentVariableIsSet("SITELUNE_SHOTS")) {
        form.grab().save(QStringLiteral("email_settings_form.png"));
        dialog.grab().save(QStringLiteral("email_variable_dialog.png"));
    }
}

// Starts a full QApplication, which the form and the dialog need as widgets.
QTEST_MAIN(TestEmailSettings)
#include "tst_emailsettings.moc"
