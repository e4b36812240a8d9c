/*
 * Writes the fixed markup of a file upload field and stores its size limit and extension list.
 * html() uses neither of these settings, nor the label, the language or the position; the label
 * still appears on the editor row through the base class. Nesting follows the writer's indent
 * level, which has to be back at its start when the last tag is written.
 */
#include "FormFileUploadObjectItem.h"

#include "LocalizedFormFileUploadItemData.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"

#include <QCoreApplication>
#include <QPainter>

MOBJECT_REGISTER(FormFileUploadObjectItem)

FormFileUploadObjectItem::FormFileUploadObjectItem(QObject *parent)
    : FormCommonObjectItem(parent)
{
}

void FormFileUploadObjectItem::sync(MObjectContext *context)
{
    FormCommonObjectItem::sync(context);
    context->sync(QStringLiteral("max_size"), mMaxSize);
    context->sync(QStringLiteral("ext_list"), mExtList);
}

LocalizedDataItem *FormFileUploadObjectItem::newLangData() const
{
    // The record is created without a parent, so the caller has to take it over.
    return new LocalizedFormFileUploadItemData;
}

QString FormFileUploadObjectItem::html(CompHtmlWriterContext *, int) const
{
    QString text;
    {
        IndentedTextWriter writer(&text);
        // Each call ends its line, so the returned text also ends with a line break after the
        // closing tag.
        const auto line = [&writer](const QString &content) {
            writer.write(content);
            writer.newLine();
        };
        line(QStringLiteral("<div class=\"sl-upload-field\">"));
        writer.indent();
        line(QStringLiteral("<a class='btn btn-primary' href='javascript:;'>"));
        writer.indent();
        line(QStringLiteral("Choose File..."));
        line(QStringLiteral("<input type=\"file\" name=\"file_source\" size=\"40\">"));
        // The level drops before a closing tag is written, so that the tag lines up with its
        // opening one.
        writer.unindent();
        line(QStringLiteral("</a>"));
        line(QStringLiteral("&nbsp;"));
        line(QStringLiteral("<span class='label label-info' id=\"upload-file-info\"></span>"));
        line(QStringLiteral("<a href=\"#\" class=\"close fileupload-exists\" data-dismiss=\"fileupload\" "
                            "style=\"float: none\">\u00d7</a>"));
        line(QStringLiteral("<div class=\"progress-bar\" role=\"progressbar\" aria-valuenow=\"70\" aria-valuemin=\"0\" "
                            "aria-valuemax=\"100\" style=\"width:70%\">"));
        writer.indent();
        line(QStringLiteral("<span class=\"sr-only\">70% Complete</span>"));
        writer.unindent();
        line(QStringLiteral("</div>"));
        writer.unindent();
        line(QStringLiteral("</div>"));
    }
    return text;
}

QString FormFileUploadObjectItem::typeLabel() const
{
    // A fixed text, not passed through translate() as the labels of the other kinds are.
    return QStringLiteral("Upload file type");
}

