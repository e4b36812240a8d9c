#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedData.h"

#include <QString>

// One language's data of an image component: its title, which full-text indexing takes.
class SITELUNE_EXPORT LocalizedDataImage : public LocalizedData
{
    Q_OBJECT
public:
    explicit LocalizedDataImage(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString fullTextContent() const override;

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }
    QString *titleValue() { return &mTitle; }

private:
    QString mTitle;
};
