/*
 * Builds a window around one read-only text widget, chosen by the plainText flag: a plain editor
 * that shows markup literally, or a browser that renders HTML and opens external links outside the
 * dialog.
 */
#include "TextDialog.h"

#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

TextDialog::TextDialog(QWidget *parent, const QString &title, const QString &text, bool plainText)
    : Dialog(parent)
{
    setWindowTitle(title);
    enableAutoSaveGeometry(QString());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    if (plainText) {
        auto *edit = new QPlainTextEdit(this);
        edit->setReadOnly(true);
        edit->setPlainText(text);
        layout->addWidget(edit);
    } else {
        auto *browser = new QTextBrowser(this);
        browser->setOpenExternalLinks(true);
        QString html = text;
        // Applies to real HTML too: "<p>a</p>\n<p>b</p>" gets an extra break between its
        // paragraphs.
        html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        browser->setHtml(html);
        layout->addWidget(browser);
    }

    setMinimumSize(500, 200);
    fixCenterPositionIfParentIsNotVisible();
}

TextDialog::~TextDialog() = default;
