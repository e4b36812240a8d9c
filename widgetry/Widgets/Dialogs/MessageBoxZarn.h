#pragma once

#include "widgetry/widgetry_global.h"

#include <QMessageBox>

// The one message box of the program: window-modal, without the title-bar help button. A word
// wider than the box (a long path or address) is cut into lines rather than running past its edge.
// Tests answer its boxes through DialogBase::setTestAnswerer: the answerer receives the
// built box (title, text, buttons and default set) and returns the StandardButton chosen.
class WIDGETRY_EXPORT MessageBoxZarn : public QMessageBox
{
    Q_OBJECT
public:
    explicit MessageBoxZarn(QWidget *parent = nullptr);
    MessageBoxZarn(Icon icon, const QString &title, const QString &text,
                   StandardButtons buttons = NoButton, QWidget *parent = nullptr,
                   Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    static StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                      StandardButtons buttons = Ok,
                                      StandardButton defaultButton = NoButton);
    static StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton defaultButton = NoButton);
    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons = Ok,
                                  StandardButton defaultButton = NoButton);
    static StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = Ok,
                                   StandardButton defaultButton = NoButton);

    // Shows the built box and returns the button chosen, or the tests' answer when they set one.
    StandardButton ask();

    // While one lives, no box is shown: each is logged and answered as its Escape would answer
    // it. The desktop session's end, which may ask nothing, runs under one.
    class WIDGETRY_EXPORT Unattended
    {
    public:
        Unattended();
        ~Unattended();
        Unattended(const Unattended &) = delete;
        Unattended &operator=(const Unattended &) = delete;
    };
    static bool isUnattended();

protected:
    void showEvent(QShowEvent *event) override;

private:
    StandardButton escapeAnswer() const;
    static StandardButton common(Icon icon, QWidget *parent, const QString &title,
                                 const QString &text, StandardButtons buttons,
                                 StandardButton defaultButton);
    void init();
    void wrapWordsWiderThanTheText();
};
