/*
 * Declares a per-language record that holds one text next to what its base class keeps.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedData.h"

// A contact form's message after a successful send, in one language.
class SITELUNE_EXPORT LocalizedDataContactForm : public LocalizedData
{
    Q_OBJECT
public:
    explicit LocalizedDataContactForm(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString successMessage() const { return mSuccessMessage; }
    void setSuccessMessage(const QString &message) { mSuccessMessage = message; }
    // Gives out the address of the member, not a copy: the pointer is valid only as long as the
    // record lives.
    QString *successMessageValue() { return &mSuccessMessage; }

private:
    QString mSuccessMessage;
};
