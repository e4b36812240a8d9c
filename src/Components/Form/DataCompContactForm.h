#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponentSynchronizable.h"

#include <QColor>
#include <QStringList>

class ComponentMargin;
class CompHtmlWriterContext;
class DataScriptInput;
class FormAdvancedOptions;
class FormularyObject;
class IntPropertyAccordingScreen;
class Project;

// The contact-form component: a panel of form fields posted to a generated PHP handler, one
// handler per component, in a folder named by the component's unique identifier.
class SITELUNE_EXPORT DataCompContactForm : public DataComponentSynchronizable
{
    Q_OBJECT
public:
    explicit DataCompContactForm(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    // A heading, first name, last name, e-mail and message, labelled in the web-message
    // language of the editing language.
    void initDefaultContent() override;
    // The panel, its CSS rules and the form script; every value of the page file is escaped
    // for where it lands.
    void writeComponent(CompHtmlWriterContext *context) override;
    QString displayName(int screen) const override;
    LocalizedData *newLangData() const override;
    // The form's PHP handler, written from a copy of the component.
    QList<EntitySynchronisable *> synchronizableEntities(SynchronizationContext *context) override;
    // True when the form mails what visitors post and an address is wanting: none of its own
    // and none of the site's for its handler to fall back on, or a text among those it sends to
    // that is no e-mail address, which notAddresses then receives.
    bool lacksRecipient(const Project *project, QStringList *notAddresses = nullptr) const;
    // The addresses of a recipients' text, split where the form's handler splits them.
    static QStringList recipientList(const QString &text);

    FormularyObject *form() const { return mForm; }
    FormAdvancedOptions *advancedOptions() const { return mAdvOptions; }
    IntPropertyAccordingScreen *borderWidth() const { return mBorderWidth; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }
    QColor labelColor() const { return mLabelColor; }
    QString fontFamily() const { return mFontFamily; }
    void setFontFamily(const QString &family) { mFontFamily = family; }
    QColor textColor() const { return mTextColor; }
    QColor buttonColorNormal() const { return mButtonColNormal; }
    QColor buttonColorOver() const { return mButtonColOver; }
    QColor buttonBorderColor() const { return mButtonBorderCol; }
    QColor backgroundColor() const { return mBgColor; }

private:
    friend class InspectorCompContactForm;

    void takeLegacyInputs(const DataScriptInput &inputs);
    void writeCss(CompHtmlWriterContext *context) const;
    void writeHtml(CompHtmlWriterContext *context) const;
    void writeRecaptcha(CompHtmlWriterContext *context) const;
    QString successMessage(CompHtmlWriterContext *context) const;

    FormularyObject *mForm;
    FormAdvancedOptions *mAdvOptions;
    QColor mLabelColor{0, 0, 0};
    QString mFontFamily = QStringLiteral("Arial");
    int mFontSizeGeneral = 12;
    int mFontSizeLabel = 16;
    QColor mTextColor{0xff, 0xff, 0xff};
    QColor mTextCheckboxColor{0, 0, 0};
    int mFontSizeTextCheckbox = 14;
    QColor mButtonColNormal{0x33, 0x7a, 0xb7};
    QColor mButtonColOver{0x2e, 0x6d, 0xa4};
    QColor mButtonBorderCol{0x2e, 0x6d, 0xa4};
    QColor mBgColor{0xf5, 0xf5, 0xf5};
    QColor mBorderCol{0xc0, 0xc0, 0xc0};
    IntPropertyAccordingScreen *mBorderWidth;
    ComponentMargin *mExternalMargin;
};
