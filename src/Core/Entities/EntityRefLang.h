#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

// The target of a language-changing link: the same page in the language lng. The key stays
// empty.
class SITELUNE_EXPORT EntityRefLang : public EntityRef
{
    Q_OBJECT
public:
    explicit EntityRefLang(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    QString generateLink(const LinkGenerationContext &context) const override;
    bool isEmpty() const override;

    QString lng() const { return mLng; }
    void setLng(const QString &lng) { mLng = lng; }

private:
    QString mLng;
};
