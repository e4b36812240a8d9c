#pragma once

#include "src/sitelune_global.h"

#include "src/Components/Menu/ItemData.h"

class LocalizedFormCommonItemData;

// Base of the fields of a contact form.
class SITELUNE_EXPORT FormCommonObjectItem : public ItemData
{
    Q_OBJECT
public:
    explicit FormCommonObjectItem(QObject *parent = nullptr);

    // The type label drawn right-aligned on the kind's editor row.
    virtual QString typeLabel() const = 0;
    // The row's background and type label, then the kind's row text.
    void paint(QPainter *painter, const QRect &rect, const RowState &row) const override;

    virtual QString fieldNamePrefix() const;
    // "field_" and the position, behind the prefix and "_" when there is one.
    QString fieldName(int position) const;

    // The field's record of the language, never created here; null when it has none.
    LocalizedFormCommonItemData *labelData(const QString &lang) const;
    // The record's label as it was typed; empty without a record.
    QString label(const QString &lang) const;

protected:
    // The text of the row in the editing language; the kinds without a label there show the
    // empty text given.
    virtual QString rowText(const QString &emptyText) const;
    virtual QString emptyRowText() const { return QStringLiteral("..."); }
    virtual void drawRowText(QPainter *painter, const QRect &rect, const RowState &row, const QString &text) const;
    // The label of the context's language escaped for HTML text and attributes.
    QString htmlLabel(CompHtmlWriterContext *context) const;
};
