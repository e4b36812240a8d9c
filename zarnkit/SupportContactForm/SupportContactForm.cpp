#include "SupportContactForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

SupportContactFormExtra &sharedExtra()
{
    static SupportContactFormExtra extra;
    return extra;
}

} // namespace

SupportContactForm::SupportContactForm(QWidget *parent, QString text,
                                       const std::function<void(SupportContactFormExtra &)> &fillExtra)
    : Dialog(parent)
    , mText(std::move(text))
{
    if (fillExtra)
        fillExtra(sharedExtra());
    const SupportContactFormExtra &extraData = sharedExtra();

    setWindowTitle(titleAction());
    auto *layout = new QVBoxLayout(this);

    auto *subject = new QLabel(mText, this);
    subject->setObjectName(QStringLiteral("label_subject"));
    subject->setWordWrap(true);
    subject->setTextFormat(Qt::PlainText);
    layout->addWidget(subject);

    if (!extraData.forumLink.isEmpty()) {
        auto *forum = new QLabel(this);
        forum->setObjectName(QStringLiteral("label_forum"));
        forum->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(extraData.forumLink.toHtmlEscaped()));
        forum->setOpenExternalLinks(true);
        layout->addWidget(forum);
    }

    mMessage = new QPlainTextEdit(this);
    mMessage->setObjectName(QStringLiteral("plainTextEdit_message"));
    layout->addWidget(mMessage);

    mExtraCheck = new QCheckBox(extraData.extraCheckBoxLabel, this);
    mExtraCheck->setObjectName(QStringLiteral("checkBox_extra"));
    mExtraCheck->setVisible(!extraData.extraCheckBoxLabel.isEmpty());
    layout->addWidget(mExtraCheck);

    addDialogBox_OkCancel(layout);
    enableAutoSaveGeometry(QString());
}

SupportContactForm::~SupportContactForm() = default;

QString SupportContactForm::titleAction()
{
    return QCoreApplication::translate("SupportContactForm", "Contact support");
}

SupportContactFormExtra SupportContactForm::extra()
{
    return sharedExtra();
}

void SupportContactForm::setExtra(const SupportContactFormExtra &extra)
{
    sharedExtra() = extra;
}

QString SupportContactForm::message() const
{
    return mMessage->toPlainText();
}

bool SupportContactForm::extraChecked() const
{
    return mExtraCheck->isChecked() && !mExtraCheck->isHidden();
}
