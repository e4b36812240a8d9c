#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"
#include "SupportContactFormExtra.h"
#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

#include <functional>

class GenericThread;
class LineEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TextEditorCMS;

// Sends a message to the maker's support, with an optional attachment, from a worker thread.
// What the user typed is kept in a cache file of the temporary folder between openings.
class ZARNKIT_EXPORT SupportContactForm : public Dialog, public Serializable
{
    Q_OBJECT
public:
    SupportContactForm(QWidget *parent, QString subjectPrefix,
                       const std::function<void(SupportContactFormExtra &)> &fillExtra);
    // Writes the cache.
    ~SupportContactForm() override;

    static QString titleAction();
    // The extras shared by every form of the process.
    static SupportContactFormExtra extra();
    static void setExtra(const SupportContactFormExtra &extra);

    QString subjectPrefix() const { return mSubjectPrefix; }

    void sync() override;

private slots:
    void onAttClicked();
    void onAttCancelClicked();
    void onSendClicked();
    void onSendFinished(const QVariant &result);
    void onHTTPProgressChanged(double percent);

private:
    struct Form;

    static SupportContactFormExtra &sharedExtra();
    bool fieldsValidation();
    void onLinkActivated(const QString &link);
    void setSendingState(bool sending);
    void showAttachment();

    Form *mForm = nullptr;
    const int mMaxAttachment = 20;
    QString mText;
    QString mSubject;
    QString mEmail;
    QString mAttachment;
    QString mSubjectPrefix;
    QPointer<GenericThread> mSendingThread;
    QString mCachePath;

    // Private: an exported data member could be copied into a client executable.
    static SupportContactFormExtra mExtra;
    static bool mExtraForumLinkSet;
};
