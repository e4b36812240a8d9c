#pragma once

// The grid site that the site-output test and the generation benches share: a project in French
// and English whose pages each hold three containers of three rows of two text components.
// Their texts are set as the text editor hands them over (one escaped paragraph per language) and
// mix words that need escaping, accents and "&", differing from page to page, bloc to bloc and
// language to language.

#include "src/Components/Text/DataCompText.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"

#include <QByteArray>
#include <QPair>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace GridSiteProject {

const int ContainerCount = 3;
const int RowCount = 3;
const int BlocCount = 2;
const QStringList Languages = {QStringLiteral("fr"), QStringLiteral("en")};

inline bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A project in French and English whose home page is "pages/p0.xml".
inline QByteArray projectXml()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"Project\">\n"
           "<i2n_properties><multilang_enabled val=\"true\"/><lang_definitions>"
           "<OBJECT class=\"ProjectLocalizationItem\"><i2n_code val=\"fr\"/><lng_webmessages val=\"fr\"/></OBJECT>"
           "<OBJECT class=\"ProjectLocalizationItem\"><i2n_code val=\"en\"/><lng_webmessages val=\"en\"/></OBJECT>"
           "</lang_definitions></i2n_properties><home_page val=\"pages/p0.xml\"/>\n</ROOT_MOBJECT>\n";
}

// Words drawn from a fixed sequence, at least length characters, the same on every run.
inline QString blocText(int page, int bloc, const QString &lang, int length)
{
    static const QStringList words = {
        QStringLiteral("lorem"),    QStringLiteral("ipsum"),   QStringLiteral("dolor"),   QStringLiteral("sit"),
        QStringLiteral("amet"),     QStringLiteral("grid"),    QStringLiteral("garden"),  QStringLiteral("river"),
        QStringLiteral("mountain"), QStringLiteral("village"), QStringLiteral("harbour"), QStringLiteral("summer"),
        QStringLiteral("évasion"),  QStringLiteral("forêt"),   QStringLiteral("château"), QStringLiteral("& co"),
        QStringLiteral("<b>"),      QStringLiteral("lumière"), QStringLiteral("\"quiet\""), QStringLiteral("l'été")};
    QString text;
    text.reserve(length + 16);
    quint32 state = quint32(page) * 2654435761u + quint32(bloc) * 40503u + 1;
    if (lang != Languages.first())
        state ^= 0x9e3779b9u;
    while (text.size() < length) {
        state = state * 1103515245u + 12345u;
        text += words.at(int((state >> 16) % quint32(words.size())));
        text += QLatin1Char(' ');
    }
    return text.trimmed();
}

// The HTML the text editor gives for a paragraph of plain text.
inline QString editorHtml(const QString &text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

inline QString pageKey(int page)
{
    return QStringLiteral("pages/p%1.xml").arg(page);
}

// Components take their ids from the clock (a new one has none until it is read): they are
// numbered instead, "t1", "t2"... and "u1", "u2"..., so that a page is the same on every run.
inline void numberComponents(DataPageLayout *layout)
{
    QString xml = layout->toString();
    const QList<QPair<QString, QString>> keys = {{QStringLiteral("sl_id"), QStringLiteral("t")},
                                                 {QStringLiteral("unid_comp"), QStringLiteral("u")}};
    for (const auto &key : keys) {
        const QRegularExpression generated(QStringLiteral("<%1 val=\"([0-9a-z]{8,}|)\"").arg(key.first));
        int next = 0;
        QRegularExpressionMatch match;
        while ((match = generated.match(xml)).hasMatch())
            xml.replace(match.capturedStart(1), match.capturedLength(1), key.second + QString::number(++next));
    }
    layout->fromString(xml);
    layout->updateChildrenParent(true);
}

inline void fillGrid(Page *page, int index, int textLength)
{
    int bloc = 0;
    for (int c = 0; c < ContainerCount; ++c) {
        auto *container = new DataContainer;
        page->layout()->containerList().append(container);
        container->setParentGeneric(page->layout());
        container->containerData()->setElementId(QStringLiteral("c%1").arg(c));
        for (int r = 0; r < RowCount; ++r) {
            DataRow *row = container->addRow();
            row->rowData()->setElementId(QStringLiteral("c%1-r%2").arg(c).arg(r));
            for (int b = 0; b < BlocCount; ++b) {
                auto *text = new DataCompText;
                row->elementList().append(text);
                text->setParentGeneric(row);
                BlocBootstrapProperties *weights = text->blocBootstrapProperties();
                weights->setWeight(12, 0);
                for (int screen = 1; screen < 4; ++screen)
                    weights->setWeight(6, screen);
                for (const QString &lang : Languages) {
                    auto *record = qobject_cast<LocalizedDataText *>(text->getOrCreateLangData(lang, true));
                    if (record)
                        record->setHtml(editorHtml(blocText(index, bloc, lang, textLength)));
                }
                ++bloc;
            }
        }
    }
    numberComponents(page->layout());
}

// Saves one page of the grid site; its snapshot is written beside it.
inline bool writePage(Project *project, int index, int textLength)
{
    const QString path = project->path(Project::PagesFolder) + QStringLiteral("p%1.xml").arg(index);
    if (!Page().save(path))
        return false;
    Page page;
    if (!page.open(path))
        return false;
    fillGrid(&page, index, textLength);
    return page.save(project);
}

// A project of pageCount grid pages in folder, published into the local folder given.
inline bool buildProject(const QString &folder, int pageCount, const QString &publishedFolder, int textLength)
{
    if (!write(folder + QStringLiteral("/project.xml"), projectXml()))
        return false;
    Project project;
    if (!project.openProject(folder + QLatin1Char('/'), false))
        return false;
    for (int i = 0; i < pageCount; ++i) {
        if (!writePage(&project, i, textLength))
            return false;
    }
    PublicationSettings settings;
    PublicationSettingsMgr manager(&project);
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(publishedFolder);
    return manager.save(settings);
}

} // namespace GridSiteProject
