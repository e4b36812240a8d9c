/*
 * Shows the text of ChangeLogDialog::installedChangelog() in a frameless text browser that fills
 * the settings sheet. The constructor does all the work: it builds the child widgets through Form,
 * then loads the text once, so a later change of the log does not reach a sheet that is already
 * open.
 */
#include "ChangeLogAppSettingSheet.h"

#include "zarnkit/TextDialogs/ChangeLogDialog.h"

#include <QTextBrowser>
#include <QVBoxLayout>

struct ChangeLogAppSettingSheet::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QTextBrowser *textBrowser = nullptr;

    void setupUi(QWidget *sheet)
    {
        if (sheet->objectName().isEmpty())
            sheet->setObjectName(QStringLiteral("ChangeLogAppSettingSheet"));
        sheet->resize(400, 300);
        verticalLayout = new QVBoxLayout(sheet);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(6);
        verticalLayout->setContentsMargins(11, 11, 11, 11);
        textBrowser = new QTextBrowser(sheet);
        textBrowser->setObjectName(QStringLiteral("textBrowser"));
        textBrowser->setOpenExternalLinks(true);
        verticalLayout->addWidget(textBrowser);
    }
};

ChangeLogAppSettingSheet::ChangeLogAppSettingSheet(const QString &title, UserApplicationSettings *settings)
    : BaseAppSettingSheet(title, settings)
    , ui(new Form)
{
    ui->setupUi(this);
    ui->textBrowser->setFrameStyle(QFrame::NoFrame);
    QString html = ChangeLogDialog::installedChangelog();
    // HTML treats a line feed as plain white space, so each one becomes a br tag to keep the log's
    // line breaks.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    ui->textBrowser->setHtml(html);
}

ChangeLogAppSettingSheet::~ChangeLogAppSettingSheet() = default;

QTextBrowser *ChangeLogAppSettingSheet::browser() const
{
    return ui->textBrowser;
}
