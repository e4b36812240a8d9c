#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// Advanced options of a contact form's PHP handler.
class SITELUNE_EXPORT FormAdvancedOptions : public MObject
{
    Q_OBJECT
public:
    explicit FormAdvancedOptions(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool sendEmail() const { return mSendEmail; }
    QString phpCode() const { return mPhpCode; }
    QString customPost() const { return mCustomPost; }
    bool useCustomPhpCode() const;
    bool useCustomPost() const;

private:
    QString mPhpCode;
    bool mSendEmail = true;
    bool mUseCustomPhpCode = false;
    bool mDisplayPhpResultInBrowser = false;
    bool mUseCustomPost = false;
    QString mCustomPost;
};
