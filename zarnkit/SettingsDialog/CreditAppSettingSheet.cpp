/*
 * Shows credits.html from the application's data directory in a frameless text browser. The
 * constructor builds the widgets through Form, reads the file once as UTF-8 and hands the text to
 * the browser.
 */
#include "CreditAppSettingSheet.h"

#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QTextBrowser>
#include <QVBoxLayout>

struct CreditAppSettingSheet::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QTextBrowser *textEdit = nullptr;

    void setupUi(QWidget *sheet)
    {
        if (sheet->objectName().isEmpty())
            sheet->setObjectName(QStringLiteral("CreditAppSettingSheet"));
        sheet->resize(400, 300);
        verticalLayout = new QVBoxLayout(sheet);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(6);
        verticalLayout->setContentsMargins(11, 11, 11, 11);
        textEdit = new QTextBrowser(sheet);
        textEdit->setObjectName(QStringLiteral("textEdit"));
        textEdit->setOpenExternalLinks(true);
        verticalLayout->addWidget(textEdit);
    }
};

CreditAppSettingSheet::CreditAppSettingSheet(const QString &title, UserApplicationSettings *settings)
    : BaseAppSettingSheet(title, settings)
    , ui(new Form)
{
    ui->setupUi(this);
    ui->textEdit->setFrameStyle(QFrame::NoFrame);
    const QString path = ApplicationUtils::pathDatas() + QStringLiteral("credits.html");
    QString html = QString::fromUtf8(FileUtils::readFileContent(path, false));
    // Replaces the line feeds of the whole file, those between tags included, so its source lines
    // show as separate lines on the page.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    ui->textEdit->setHtml(html);
}

// Defaulted here rather than in the header, since unique_ptr can delete Form only where the type
// is complete.
CreditAppSettingSheet::~CreditAppSettingSheet() = default;

QTextBrowser *CreditAppSettingSheet::browser() const
{
    return ui->textEdit;
}
