#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A heading text of a form; it has no control, but its position counts in the field names.
class SITELUNE_EXPORT FormLabelObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormLabelObjectItem(QObject *parent = nullptr);

    LocalizedDataItem *newLangData() const override;
    QString html(CompHtmlWriterContext *context, int position) const override;
    QString typeLabel() const override;

protected:
    QString emptyRowText() const override { return QStringLiteral("***"); }
    void drawRowText(QPainter *painter, const QRect &rect, const RowState &row, const QString &text) const override;
};
