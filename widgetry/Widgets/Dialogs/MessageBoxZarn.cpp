/*
 * Shows message boxes that are window-modal, break overlong words and can be answered without a
 * person. The static functions build a box on the stack through common() and return what ask()
 * gives. ask() turns first to the test answerer, then to the unattended mode, and only then shows
 * the box. Unattended objects switch that mode on for as long as they live, and escapeAnswer()
 * supplies its reply.
 */
#include "MessageBoxZarn.h"

#include "DialogBase.h"
#include "platform/log/Log.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QTextDocument>

MessageBoxZarn::MessageBoxZarn(QWidget *parent)
    : QMessageBox(parent)
{
    init();
}

MessageBoxZarn::MessageBoxZarn(Icon icon, const QString &title, const QString &text,
                               StandardButtons buttons, QWidget *parent, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags)
{
    init();
}

// Shared by both constructors, so that each box gets the same modality and title bar.
void MessageBoxZarn::init()
{
    setWindowModality(Qt::WindowModal);
    WidgetUtils::removeHelpToolBarButtonOnWindows(this);
}

void MessageBoxZarn::showEvent(QShowEvent *event)
{
    // Sizes the box, its text at most as wide as the screen allows.
    QMessageBox::showEvent(event);
    // Must follow the base call: the wrapping is measured against the label width that showing the
    // box has settled.
    wrapWordsWiderThanTheText();
}

// The label wraps at word boundaries only: a word wider than the room it was given is cut. The
// text is set again with line breaks inside such a word (a copy of it then holds them too). Rich
// text is left as it is.
void MessageBoxZarn::wrapWordsWiderThanTheText()
{
    // The name Qt itself gives the text label; if it is not found, the text stays as it is.
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QString shown = label->text();
    // Line breaks put into markup could split a tag, so text that Qt would take for rich text is
    // passed over as well.
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
        return;
    // Brings pending layout changes into effect, or the width read next could be out of date.
    if (layout())
        layout()->activate();
    const int width = label->contentsRect().width();
    if (width <= 0)
        return;
    // Sets the text only when a line really is too wide, so that other boxes keep their text and
    // size.
    if (!DrawUtils::linesWiderThan(shown, label->font(), width).isEmpty())
        setText(DrawUtils::wrappedLines(shown, label->font(), width).join(QLatin1Char('\n')));
}

// This and the three functions below hide QMessageBox's own of the same names, which would show a
// plain box and bypass ask().
QMessageBox::StandardButton MessageBoxZarn::information(QWidget *parent, const QString &title,
                                                        const QString &text,
                                                        StandardButtons buttons,
                                                        StandardButton defaultButton)
{
    return common(Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBoxZarn::question(QWidget *parent, const QString &title,
                                                     const QString &text, StandardButtons buttons,
                                                     StandardButton defaultButton)
{
    return common(Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBoxZarn::warning(QWidget *parent, const QString &title,
                                                    const QString &text, StandardButtons buttons,
                                                    StandardButton defaultButton)
{
    return common(Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBoxZarn::critical(QWidget *parent, const QString &title,
                                                     const QString &text, StandardButtons buttons,
                                                     StandardButton defaultButton)
{
    return common(Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBoxZarn::common(Icon icon, QWidget *parent,
                                                   const QString &title, const QString &text,
                                                   StandardButtons buttons,
                                                   StandardButton defaultButton)
{
    MessageBoxZarn box(icon, title, text, buttons, parent,
                       Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // A button that is not among those offered has no effect, and Qt picks the default.
    box.setDefaultButton(defaultButton);
    return box.ask();
}

namespace {

// A count rather than a flag, so that scopes can nest: with two alive it is 2, and the end of the
// inner one leaves 1, still unattended.
int sUnattended = 0;

} // namespace

// Starts a scope in which ask() shows no box; the destructor ends it, also on an early return or
// an exception.
MessageBoxZarn::Unattended::Unattended()
{
    ++sUnattended;
}

MessageBoxZarn::Unattended::~Unattended()
{
    --sUnattended;
}

bool MessageBoxZarn::isUnattended()
{
    return sUnattended > 0;
}

QMessageBox::StandardButton MessageBoxZarn::ask()
{
    // Comes first, so a test still gets to answer inside an unattended scope. The answerer's
    // number is taken as a StandardButton.
    if (DialogBase::hasTestAnswerer())
        return StandardButton(DialogBase::testAnswer(*this));
    if (isUnattended()) {
        const StandardButton answer = escapeAnswer();
        // Nobody sees the box, so the log keeps its text and the answer given.
        SLLOG(LogInfo) << "box not shown:" << text() << "answered" << int(answer);
        return answer;
    }
    return StandardButton(exec());
}

// The button Escape chooses: the one set, or else the one Qt would take.
QMessageBox::StandardButton MessageBoxZarn::escapeAnswer() const
{
    // A custom button set as the escape button yields NoButton, as standardButton() knows only
    // standard ones.
    if (QAbstractButton *escape = escapeButton())
        return standardButton(escape);
    const StandardButtons offered = standardButtons();
    // The order decides when several are offered: Yes, No and Cancel give Cancel, Yes and No give
    // No, and Ok is taken only when none of the others is there. Save with Discard matches nothing
    // and gives NoButton.
    for (const StandardButton button : {Cancel, No, Close, Abort, Ignore, Ok}) {
        if (offered.testFlag(button))
            return button;
    }
    return NoButton;
}
