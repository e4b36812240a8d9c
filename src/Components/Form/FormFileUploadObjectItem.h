#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A file upload field of a form. Its markup is the same for every field: the input is always
// named "file_source".
class SITELUNE_EXPORT FormFileUploadObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormFileUploadObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    QString html(CompHtmlWriterContext *context, int position) const override;
    int maxSize() const { return mMaxSize; }
    QString extList() const { return mExtList; }
    int *maxSizeValue() { return &mMaxSize; }
    QString *extListValue() { return &mExtList; }

    QString typeLabel() const override;

private:
    int mMaxSize = 1048576;
    QString mExtList = QStringLiteral(".gif,.jpg,.jpeg,.png,.doc,.docx,.pdf,.zip");
};
