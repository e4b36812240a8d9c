#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QStringList>

class DataCompContactForm;

// The PHP handler of one contact form, "sl_php/comp/<unique identifier>/form_post.php": reads
// the posted fields, checks the reCAPTCHA answer, sends the mail through the site's common PHP
// file and runs the user's code. Written from a copy of the component taken when the unit is
// made, on the generation thread.
class SITELUNE_EXPORT EntityFormulary : public EntitySynchronisable
{
    Q_OBJECT
public:
    // Copies the component; languages are the site's language codes.
    EntityFormulary(const DataCompContactForm *component, const QStringList &languages, QObject *parent = nullptr);

    QString key() const override;
    int version() const override;
    // Empty when the identifier could not name a folder.
    QStringList targetFiles(SynchronizationContext *context) const override;
    // False, with nothing written, when the identifier is refused or the file cannot be written.
    bool synchronize(SynchronizationContext *context) override;

    // The handler's text; empty when a template resource is missing. A preview gets no
    // reCAPTCHA secret: its folder is offered to the local network and never runs PHP.
    QString handlerText(bool preview) const;

    QString targetPath() const;
    // The identifier names the handler's folder: letters and digits only.
    static bool isValidIdentifier(const QString &identifier);
    static QString templateResource();
    static QString recaptchaTemplateResource();

private:
    QString postValueLines() const;
    QString recaptchaBlock(bool preview) const;
    QString mailBlock() const;
    QString customCodeBlock() const;
    QString recipients() const;

    DataCompContactForm *mComponent;
    QStringList mLanguages;
    QString mIdentifier;
};
