/*
 * Lets the user write to support and posts the message, with an optional attachment, over HTTPS.
 * onSendClicked() copies the fields into a Request, locks the form and starts a GenericThread for
 * the upload. Progress and result return through signals to onHTTPProgressChanged() and
 * onSendFinished(), which either clears the draft or unlocks the form. The draft is loaded from a
 * cache file in the constructor and written back in the destructor.
 */
#include "SupportContactForm.h"

#include "fetchwire/HTTP/HTTPCurl.h"
#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Net/NetUtils.h"
#include "zarncommon/Text/TextStreamUTF8.h"
#include "zarncommon/Threads/GenericThread.h"
#include "zarnkit/CountedTextField/TextEditorCMS.h"
#include "zarnkit/TextDialogs/TextDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

// Shared by all forms of the process. The flag below tells that the forum link was read from the
// settings or that setExtra() supplied the extras.
SupportContactFormExtra SupportContactForm::mExtra;
bool SupportContactForm::mExtraForumLinkSet = false;

namespace {

// Application settings: the support server ("host" or "host:port") and the forum's address.
// Both empty by default.
const char *const kSupportServerHostKey = "support_server_host";
const char *const kForumLinkKey = "support_forum_link";

const QString kHyphens = QString(44, QLatin1Char('-'));

// The item has no owner until the caller adds it to a layout.
QSpacerItem *expanding()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Puts application, system and version between two hyphen lines above the user's text, so support
// gets them with each message.
QString messageText(const QString &text)
{
    QString message;
    TextStreamUTF8 stream(&message, QIODevice::WriteOnly);
    stream << kHyphens << "\n";
    stream << "App : " << CoreApplicationUtils::applicationName() << "\n";
    stream << "OS : " << QSysInfo::productType() << " " << QSysInfo::productVersion() << "\n";
    stream << "Version : " << CoreApplicationUtils::applicationVersion() << " ("
           << CoreApplicationUtils::applicationRevision() << ")" << "\n";
    stream << kHyphens << "\n";
    stream << text;
    // The return value is taken before the stream is destroyed, so anything it still buffers must
    // be written first.
    stream.flush();
    return message;
}

// Formats a result for the log, for example (false, error) for a failed transfer whose body is
// "error".
QString describeResult(const QVariantList &values)
{
    QStringList parts;
    for (const QVariant &value : values) {
        if (value.type() == QVariant::Bool)
            parts << (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else
            parts << QString::fromUtf8(value.toByteArray());
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// What one sending posts; copied on the GUI thread when Send is accepted.
struct Request
{
    QString email;
    QString subject;
    QString text;
    QString attachment;
    QString extraValue;
    // extraValue is posted only when this is true.
    bool withExtra = false;
};

} // namespace

// The dialog's widgets, created by setupUi(). Qt parents own them, so deleting a Form frees only
// the pointers.
struct SupportContactForm::Form
{
    QLabel *label = nullptr;
    LineEdit *email = nullptr;
    QLineEdit *subject = nullptr;
    TextEditorCMS *textEdit = nullptr;
    QCheckBox *checkBox = nullptr;
    QPushButton *attButton = nullptr;
    QLabel *labelAtt = nullptr;
    QLabel *attCancel = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *pushButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        dialog->resize(460, 440);
        auto *layout = new QVBoxLayout(dialog);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->setSpacing(6);
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        label->setWordWrap(true);
        label->setMargin(10);
        layout->addWidget(label);

        auto *group = new QGroupBox(dialog);
        group->setObjectName(QStringLiteral("groupBox"));
        auto *fields = new QVBoxLayout(group);
        fields->setObjectName(QStringLiteral("verticalLayout_2"));
        fields->setSpacing(6);
        // Form is no QObject, so it borrows tr() and with it the translation context of
        // SupportContactForm.
        fields->addWidget(namedLabel(group, QStringLiteral("label_5"), SupportContactForm::tr("email")));
        email = new LineEdit(group);
        email->setObjectName(QStringLiteral("email"));
        fields->addLayout(row(QStringLiteral("horizontalLayout_4"), email));
        fields->addWidget(namedLabel(group, QStringLiteral("label_3"), SupportContactForm::tr("Subject")));
        subject = new QLineEdit(group);
        subject->setObjectName(QStringLiteral("subject"));
        fields->addLayout(row(QStringLiteral("horizontalLayout_3"), subject));
        fields->addWidget(namedLabel(group, QStringLiteral("label_4"), SupportContactForm::tr("Description")));
        textEdit = new TextEditorCMS(group);
        textEdit->setObjectName(QStringLiteral("textEdit"));
        fields->addWidget(textEdit);
        checkBox = new QCheckBox(group);
        checkBox->setObjectName(QStringLiteral("checkBox"));
        fields->addWidget(checkBox);

        auto *attachRow = new QHBoxLayout;
        attachRow->setObjectName(QStringLiteral("horizontalLayout"));
        attButton = new QPushButton(SupportContactForm::tr("Attachement"), group);
        attButton->setObjectName(QStringLiteral("attButton"));
        // Keeps the button from growing beyond its size hint, which leaves the spare width to the
        // spacer at the end of the row.
        attButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        attachRow->addWidget(attButton);
        labelAtt = new QLabel(group);
        labelAtt->setObjectName(QStringLiteral("labelAtt"));
        labelAtt->setWordWrap(false);
        attachRow->addWidget(labelAtt);
        attCancel = new QLabel(group);
        attCancel->setObjectName(QStringLiteral("attCancel"));
        // A label with a link serves as a small button: a click emits linkActivated, and the slot
        // connected to it ignores the href.
        attCancel->setText(QStringLiteral("<a href=\"delete\" style=\"color:black;text-decoration:none;\">x</a>"));
        attachRow->addWidget(attCancel);
        attachRow->addItem(expanding());
        fields->addLayout(attachRow);
        progressBar = new QProgressBar(group);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        fields->addWidget(progressBar);
        layout->addWidget(group);

        layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
        auto *sendRow = new QHBoxLayout;
        sendRow->setObjectName(QStringLiteral("horizontalLayout_2"));
        pushButton = new QPushButton(SupportContactForm::tr("Send"), dialog);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        sendRow->addItem(expanding());
        sendRow->addWidget(pushButton);
        sendRow->addItem(expanding());
        layout->addLayout(sendRow);
        layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

        buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        layout->addWidget(buttonBox);
    }

    static QLabel *namedLabel(QWidget *parent, const QString &name, const QString &text)
    {
        auto *label = new QLabel(text, parent);
        label->setObjectName(name);
        return label;
    }

    // The spacer takes part of the width, so the field does not stretch over the whole row.
    static QHBoxLayout *row(const QString &name, QWidget *field)
    {
        auto *layout = new QHBoxLayout;
        layout->setObjectName(name);
        layout->addWidget(field);
        layout->addItem(expanding());
        return layout;
    }
};

SupportContactForm::SupportContactForm(QWidget *parent, QString subjectPrefix,
                                       const std::function<void(SupportContactFormExtra &)> &fillExtra)
    : Dialog(parent)
    , Serializable(false)
    , mForm(new Form)
    , mSubjectPrefix(std::move(subjectPrefix))
    , mCachePath(ApplicationUtils::tempPath() + QStringLiteral("supportContact_cache.xml"))
{
    // The callback edits the shared extras in place, so its changes also hold for forms opened
    // later. sharedExtra() has already read the forum link by then, so the callback may override
    // it.
    if (fillExtra)
        fillExtra(sharedExtra());
    const SupportContactFormExtra &extras = sharedExtra();
    enableAutoSaveGeometry(QString());
    // Fills mEmail, mSubject, mText and mAttachment through sync(), so it must come before these
    // are copied into the widgets below.
    Serializable::load(mCachePath);

    mForm->setupUi(this);
    mForm->attCancel->hide();
    // Without a label there is nothing to ask: the box is hidden and, left unchecked, sends no
    // extra value.
    if (extras.extraCheckBoxLabel.isEmpty())
        mForm->checkBox->hide();
    else
        mForm->checkBox->setText(extras.extraCheckBoxLabel);
    QFont font = mForm->attCancel->font();
    font.setPixelSize(14);
    mForm->attCancel->setFont(font);
    mForm->progressBar->setValue(0);

    QString explanation = extras.forumLink.isEmpty()
                              ? tr("Label explication Support. Forum link")
                              : tr("Label explication Forum. Forum link : %1")
                                    .arg(QStringLiteral("<a href='%1'>%1</a>").arg(extras.forumLink));
    // The # is no address but a mark by which onLinkActivated() recognises the support conditions.
    explanation += QStringLiteral(" ( <a href='#'>%1</a> )").arg(tr("#support condition title"));
    // Translated texts may hold line feeds, which rich text would show as spaces.
    explanation.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    mForm->label->setText(explanation);
    // With this off, a click emits linkActivated instead of opening the link, so onLinkActivated()
    // can treat the # itself.
    mForm->label->setOpenExternalLinks(false);
    connect(mForm->label, &QLabel::linkActivated, this, [this](const QString &link) { onLinkActivated(link); });

    mForm->email->setText(mEmail);
    mForm->email->setValidator(new QRegularExpressionValidator(NetUtils::emailAddressRx(), mForm->email));
    mForm->subject->setText(mSubject);
    mForm->textEdit->setText(mText);
    mForm->textEdit->setMaxLength(4096);

    connectDialogBox_OkCancel(mForm->buttonBox);
    mForm->progressBar->hide();
    // Shows the file name of an attachment restored from the draft, or hides the cancel link when
    // there is none.
    showAttachment();

    connect(mForm->attCancel, &QLabel::linkActivated, this, &SupportContactForm::onAttCancelClicked);
    connect(mForm->attButton, &QPushButton::clicked, this, &SupportContactForm::onAttClicked);
    connect(mForm->pushButton, &QPushButton::clicked, this, &SupportContactForm::onSendClicked);
    setWindowTitle(tr("Contact support"));
    setMinimumHeight(550);
}

SupportContactForm::~SupportContactForm()
{
    // A sending still running stops before the form goes.
    delete mSendingThread.data();
    // The draft kept for the next opening of the form: nothing sent depends on it, and the form
    // is gone, so the log says a failure.
    QString err;
    if (!Serializable::save(mCachePath, &err))
        SLLOG(LogFailure) << FileUtils::unwrittenFileText(mCachePath, err);
    // The child widgets outlive this line; the QWidget destructor deletes them.
    delete mForm;
}

QString SupportContactForm::titleAction()
{
    return tr("Contact support");
}

SupportContactFormExtra &SupportContactForm::sharedExtra()
{
    // The forum's address is an application setting, readable only once the application
    // has its identity: it is taken at first use unless the application set the extras.
    if (!mExtraForumLinkSet) {
        // A missing key gives an empty string, and the constructor then picks the explanation
        // without a forum link.
        mExtra.forumLink = QSettings().value(QLatin1String(kForumLinkKey)).toString();
        // Set even when the link is empty, so the settings are read at most once.
        mExtraForumLinkSet = true;
    }
    return mExtra;
}

// Returns a copy; a change to it has no effect until it is passed to setExtra().
SupportContactFormExtra SupportContactForm::extra()
{
    return sharedExtra();
}

void SupportContactForm::setExtra(const SupportContactFormExtra &extra)
{
    mExtra = extra;
    // Keeps sharedExtra() from replacing the given forumLink, even an empty one, with the setting.
    mExtraForumLinkSet = true;
}

// Lists the draft's fields for both loading and saving. The key names are the format of the cache
// file: with a renamed key, drafts already on disk lose that field.
void SupportContactForm::sync()
{
    SContext *const c = context();
    c->sync(QStringLiteral("email"), mEmail);
    c->sync(QStringLiteral("subject"), mSubject);
    c->sync(QStringLiteral("text"), mText);
    c->sync(QStringLiteral("att_file"), mAttachment);
}

void SupportContactForm::onLinkActivated(const QString &link)
{
    // The conditions are shown in a dialog; every other link goes to the desktop's handler.
    if (link == QLatin1String("#")) {
        TextDialog dialog(this, tr("#support condition title"), tr("support_conditions_text"));
        dialog.exec();
        return;
    }
    QDesktopServices::openUrl(QUrl(link));
}

// Brings the label and its cancel link in line with mAttachment; call it after each change of that
// member.
void SupportContactForm::showAttachment()
{
    mForm->attCancel->setVisible(!mAttachment.isEmpty());
    mForm->labelAtt->setText(mAttachment.isEmpty() ? QString() : QFileInfo(mAttachment).fileName());
}

void SupportContactForm::onAttClicked()
{
    // A cancelled dialog returns an empty path, which leaves the form without an attachment.
    mAttachment = QFileDialog::getOpenFileName(this, tr("Select file to attach (<%1MB)").arg(mMaxAttachment),
                                               ApplicationUtils::pathDocuments());
    showAttachment();
}

void SupportContactForm::onAttCancelClicked()
{
    mAttachment.clear();
    showAttachment();
}

// Stops at the first failed check, so the user sees one message at a time. Text and attachment are
// tested through the members, so the caller must copy the widgets into them first.
bool SupportContactForm::fieldsValidation()
{
    if (!InputValidatorUtils::validateNoEmpty(mForm->email, QString()))
        return false;
    if (!InputValidatorUtils::validateLineEdit(mForm->email, tr("Email not correctly formated!")))
        return false;
    if (!InputValidatorUtils::validateNoEmpty(mForm->subject, QString()))
        return false;
    if (mText.isEmpty()) {
        MessageBoxZarn::warning(this, InputValidatorUtils::titleMessageBoxErrorValidation(), tr("Message empty!!"),
                                QMessageBox::Ok);
        mForm->textEdit->setFocus();
        return false;
    }
    if (!mAttachment.isEmpty()) {
        const QFileInfo file(mAttachment);
        // With a maximum of 2 the limit is 2 * 1048576 - 1 = 2097151 bytes, so a file of exactly 2
        // MB is refused. Working in double avoids integer overflow in the product.
        const double limit = double(mMaxAttachment) * 1048576.0 - 1.0;
        // The file may have gone since it was chosen, above all when the path comes from a
        // restored draft; that case gives the same message.
        if (!file.exists() || double(file.size()) > limit) {
            MessageBoxZarn::warning(this, InputValidatorUtils::titleMessageBoxErrorValidation(),
                                    tr("Attachment > %1MB").arg(mMaxAttachment), QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

// The progress bar takes the place of the Send button while sending. Disabling that button also
// prevents a second sending beside the first.
void SupportContactForm::setSendingState(bool sending)
{
    mForm->textEdit->setEnabled(!sending);
    mForm->subject->setEnabled(!sending);
    mForm->attButton->setEnabled(!sending);
    mForm->email->setEnabled(!sending);
    mForm->pushButton->setEnabled(!sending);
    mForm->progressBar->setVisible(sending);
    mForm->pushButton->setVisible(!sending);
}

void SupportContactForm::onSendClicked()
{
    // Stored before validation, so the destructor keeps these values in the draft even when a
    // check or the sending fails.
    mEmail = mForm->email->text();
    mSubject = mForm->subject->text();
    mText = mForm->textEdit->toText();
    if (!fieldsValidation())
        return;
    setSendingState(true);

    Request request;
    request.email = mEmail;
    // Prefix Abc and subject Crash give "[Abc] Crash". One arg() call fills both places, so a
    // percent sequence inside the prefix is not taken for a placeholder.
    request.subject = QStringLiteral("[%1] %2").arg(mSubjectPrefix, mSubject);
    request.text = mText;
    request.attachment = mAttachment;
    // Read here, on the GUI thread: the box stays enabled while the sending runs.
    request.withExtra = mForm->checkBox->isChecked();
    request.extraValue = sharedExtra().extraValue;
    // Read at each sending, so a changed server setting applies without reopening the form.
    const QString host = QSettings().value(QLatin1String(kSupportServerHostKey)).toString();
    const QString url = QStringLiteral("https://") + host + QStringLiteral("/webapp/support_mailer/index.php");

    // Parented to the form, and remembered in mSendingThread so that the destructor can end it
    // before the form's own data goes.
    auto *thread = new GenericThread(this);
    mSendingThread = thread;
    // Connected before start(), so that even a sending that ends at once is reported.
    connect(thread, &GenericThread::genericFinished, this, &SupportContactForm::onSendFinished);
    // request and url are captured by value because this method returns while the thread still
    // works. The function must not touch widgets, as it runs outside the GUI thread.
    thread->mFunction = [this, thread, request, url](QVariant &result) {
        HTTPCurl http;
        // The signal comes from the sending thread while the form lives in the GUI thread, so Qt
        // queues the call and the progress bar is updated in the right thread.
        connect(&http, &HTTPCurl::progressUpload, this, &SupportContactForm::onHTTPProgressChanged);
        thread->addThreadableChild(http);
        QJsonObject json;
        json.insert(QStringLiteral("email"), request.email);
        json.insert(QStringLiteral("subject"), request.subject);
        json.insert(QStringLiteral("text"), messageText(request.text));
        if (request.withExtra)
            json.insert(QStringLiteral("extra"), request.extraValue);
        bool ok = false;
        if (!request.attachment.isEmpty()) {
            // Only the file name is sent, not the user's local path. This key is present only when
            // there is an attachment.
            json.insert(QStringLiteral("filename"), QFileInfo(request.attachment).fileName());
            // The whole file is read into memory; fieldsValidation() has checked its size
            // beforehand.
            ok = http.postForm(url, json, FileUtils::readFileContent(request.attachment), false);
        } else {
            ok = http.postForm(url, json);
        }
        // onSendFinished() relies on this order: the transfer's outcome first, the response body
        // second.
        result = QVariantList{ok, http.response()};
    };
    thread->start(QThread::InheritPriority);
}

void SupportContactForm::onSendFinished(const QVariant &result)
{
    // value() yields an invalid QVariant for a missing index, so an empty result reads as false
    // with an empty body and takes the failure path.
    const QVariantList values = result.toList();
    const QString body = QString::fromUtf8(values.value(1).toByteArray());
    // The transfer and the server's answer must both succeed. The comparison is exact, so
    // "success" followed by a line feed counts as a failure.
    if (values.value(0).toBool() && body == QLatin1String("success")) {
        hide();
        // Emptying the members makes the destructor store an empty draft, so the next form does
        // not offer the sent message again.
        mEmail.clear();
        mSubject.clear();
        mText.clear();
        mAttachment.clear();
        MessageBoxZarn::information(this, tr("titre envoi OK"), tr("Message envoi ok"), QMessageBox::Ok);
        return;
    }
    // This answer gets its own message and is not logged, unlike other failures.
    if (body == QLatin1String("tilt")) {
        MessageBoxZarn::warning(this, tr("Error"), tr("Tilt 10mn"), QMessageBox::Ok);
    } else {
        MessageBoxZarn::warning(this, tr("Error"), tr("Message erreur d'envoi"), QMessageBox::Ok);
        SLLOG(LogFailure) << describeResult(values);
    }
    // Reached after either failure: the fields still hold their content, so the user can correct
    // it and send again.
    setSendingState(false);
}

void SupportContactForm::onHTTPProgressChanged(double percent)
{
    // The cast drops the fraction, so 99.9 shows as 99 and the bar is full only at 100.
    mForm->progressBar->setValue(int(percent));
}
