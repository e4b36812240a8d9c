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
    void setSendEmail(bool send) { mSendEmail = send; }
    QString phpCode() const { return mPhpCode; }
    void setPhpCode(const QString &code) { mPhpCode = code; }
    void setUseCustomPhpCode(bool use) { mUseCustomPhpCode = use; }
    QString customPost() const { return mCustomPost; }
    void setCustomPost(const QString &url) { mCustomPost = url; }
    void setUseCustomPost(bool use) { mUseCustomPost = use; }
    // The flags as the user set them; the two tests below also need a code or an address.
    bool useCustomPhpCodeFlag() const { return mUseCustomPhpCode; }
    bool useCustomPostFlag() const { return mUseCustomPost; }
    bool displayPhpResultInBrowser() const { return mDisplayPhpResultInBrowser; }
    void setDisplayPhpResultInBrowser(bool display) { mDisplayPhpResultInBrowser = display; }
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
