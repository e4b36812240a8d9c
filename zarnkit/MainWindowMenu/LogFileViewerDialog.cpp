/*
 * Loads the whole log file into a read-only text view and keeps the view at its end. The
 * constructor builds the widgets and does the first load, and the button repeats it through the
 * same slot. Scrolling is done after each load and again when the dialog is shown.
 */
#include "LogFileViewerDialog.h"

#include "platform/log/Logger.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextOption>
#include <QVBoxLayout>

LogFileViewerDialog::LogFileViewerDialog(QWidget *parent)
    : Dialog(parent)
{
    // The texts are translated under the context named here, not under this class's own, so tr()
    // would look them up elsewhere.
    setWindowTitle(QCoreApplication::translate("MainWindowMenuUtils", "Log file"));
    auto *layout = new QVBoxLayout(this);
    mText = new QPlainTextEdit(this);
    mText->setObjectName(QStringLiteral("plainTextEdit_log"));
    mText->setReadOnly(true);
    // Long lines wrap: the end of a line, often the error itself, stays in sight.
    mText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaking inside words matters for long paths, which may have no spaces to wrap at.
    mText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(mText);

    QDialogButtonBox *box = addDialogBox_Close(layout);
    // The action role keeps the dialog open when the button is clicked.
    QPushButton *refresh = box->addButton(QCoreApplication::translate("MainWindowMenuUtils", "Reload"),
                                          QDialogButtonBox::ActionRole);
    connect(refresh, &QPushButton::clicked, this, &LogFileViewerDialog::reload);

    enableAutoSaveGeometry(QString());
    reload();
}

LogFileViewerDialog::~LogFileViewerDialog() = default;

QString LogFileViewerDialog::logText() const
{
    return mText->toPlainText();
}

void LogFileViewerDialog::reload()
{
    const QString path = Logger::instance().logFile();
    // Without a log file path, no read is tried and the view is emptied.
    const QByteArray content = path.isEmpty() ? QByteArray() : FileUtils::readFileContent(path, false);
    mText->setPlainText(QString::fromUtf8(content));
    scrollToEnd();
}

// The newest lines are at the end; the scroll range is known only once the view is laid out.
void LogFileViewerDialog::scrollToEnd()
{
    mText->moveCursor(QTextCursor::End);
    // Going back to the line's start keeps the view at the left edge.
    mText->moveCursor(QTextCursor::StartOfLine);
    mText->verticalScrollBar()->setValue(mText->verticalScrollBar()->maximum());
}

void LogFileViewerDialog::showEvent(QShowEvent *event)
{
    Dialog::showEvent(event);
    // The load in the constructor scrolled before the view had its final size, so it is repeated
    // here.
    scrollToEnd();
}

QSize LogFileViewerDialog::firstSize() const
{
    // Used by DialogGeometryManager when the file has no entry for this dialog.
    return QSize(800, 500);
}
