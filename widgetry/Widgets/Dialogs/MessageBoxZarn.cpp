#include "MessageBoxZarn.h"

#include "DialogBase.h"
#include "zarncommon/Drawing/WidgetUtils.h"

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

void MessageBoxZarn::init()
{
    setWindowModality(Qt::WindowModal);
    WidgetUtils::removeHelpToolBarButtonOnWindows(this);
}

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
    box.setDefaultButton(defaultButton);
    return box.ask();
}

QMessageBox::StandardButton MessageBoxZarn::ask()
{
    if (DialogBase::hasTestAnswerer())
        return StandardButton(DialogBase::testAnswer(*this));
    return StandardButton(exec());
}
