#pragma once

#include "zarnkit_global.h"

#include "Dialog.h"
#include "SupportContactFormExtra.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;

// The support request dialog: the subject given by the caller and the user's message.
class ZARNKIT_EXPORT SupportContactForm : public Dialog
{
    Q_OBJECT
public:
    SupportContactForm(QWidget *parent, QString text,
                       const std::function<void(SupportContactFormExtra &)> &fillExtra);
    ~SupportContactForm() override;

    static QString titleAction();
    // The extra data shared by every form of the process.
    static SupportContactFormExtra extra();
    static void setExtra(const SupportContactFormExtra &extra);

    QString text() const { return mText; }
    QString message() const;
    bool extraChecked() const;

private:
    QString mText;
    QPlainTextEdit *mMessage = nullptr;
    QCheckBox *mExtraCheck = nullptr;
};
