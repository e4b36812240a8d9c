/*
 * Builds a small site on disk out of XML strings, for import tests to read. The small helpers
 * nest: val makes one escaped value element, objectXml wraps such elements in a typed object, and
 * the page, album and virtual-folder builders combine both. writeSite writes their results under
 * one root folder, and zipFolder can then pack that folder. Contents are fixed, so a test can
 * compare what it imports with known names and counts.
 */
#pragma once

// Sites of the older project format as the test writes them, and zips of them made by the zip
// tool, for the import tests.

#include "testsupport/TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OlderFormatSite {

// The body goes in as it is, so it must already be well-formed XML; escaping happens earlier, in
// val. Both arguments are replaced in one pass, which leaves a "%1" inside the body untouched.
inline QByteArray objectXml(const QString &type, const QString &body)
{
    return QStringLiteral("<OBJECT type=\"%1\">%2</OBJECT>").arg(type, body).toUtf8();
}

// Escaping lets a value hold markup: "<sl_text_04>Hello" is stored as "&lt;sl_text_04&gt;Hello"
// and reads back as typed. The key is not escaped and must be a plain element name.
inline QString val(const QString &key, const QString &value)
{
    return QStringLiteral("<%1 val=\"%2\"/>").arg(key, value.toHtmlEscaped());
}

// Holds a single language record; the callers below pass an empty lang, which still writes the
// element, with an empty val.
inline QByteArray textObject(const QString &lang, const QString &text)
{
    return objectXml(QStringLiteral("TolvDataRichText"),
                     QStringLiteral("<lang_datas>") + objectXml(QStringLiteral("LangText"), val("lang", lang) + val("text", text))
                         + QStringLiteral("</lang_datas>"));
}

// Without a roll-over image the img_over element is still written, its ref being empty.
inline QByteArray imageObject(const QString &ref, const QString &over = QString())
{
    return objectXml(QStringLiteral("TolvDataImage"), QStringLiteral("<roll_over><img>") + val("ref", ref)
                                                           + QStringLiteral("</img><img_over>") + val("ref", over)
                                                           + QStringLiteral("</img_over></roll_over>"));
}

// The images keep the order of the list, each one in an AlbumImage object of its own inside the
// album.
inline QByteArray albumObject(const QString &folder, const QStringList &images)
{
    QString body = val("folder", folder) + QStringLiteral("<images>");
    for (const QString &image : images)
        body += QString::fromUtf8(objectXml(QStringLiteral("AlbumImage"), val("img_name", image)));
    return objectXml(QStringLiteral("TolvDataPhotoAlbum"), body + QStringLiteral("</images>"));
}

// The title also yields other fields: "Home" gives the virtual name "home.html" and the
// description "About Home". An empty templateName still writes the template_name element, with no
// name in it. objects must be ready-made XML, such as several objects joined end to end.
inline QByteArray pageXml(const QString &title, const QString &templateName, const QByteArray &objects)
{
    // All eight parts go into one arg call, so a percent sign and digit in a title or an object is
    // not taken for a placeholder.
    return QStringLiteral("<page><multilanguage>%1</multilanguage><lang_dependant_data>%2</lang_dependant_data>"
                          "%3%4%5<bk_properties>%6%7</bk_properties><objects>%8</objects></page>")
        .arg(val("multilanguage_support", "false"),
             QString::fromUtf8(objectXml(QStringLiteral("LangPage"), val("lang", "") + val("web_title", title)
                                                                          + val("web_description", "About " + title)
                                                                          + val("web_keywords", "k"))),
             val("virtual_name", title.toLower() + ".html"), val("under_construction", "false"),
             val("ignored_by_sitemap", "1"), val("template_name", templateName), val("page_footer", ""),
             QString::fromUtf8(objects))
        .toUtf8();
}

// Every name gets the same folder: "a.pdf" with "docs/" is listed as "Title of a.pdf" under
// "docs/".
inline QByteArray virtualDir(const QStringList &names, const QString &folder)
{
    QByteArray xml = "<vdir>";
    for (const QString &name : names)
        xml += objectXml(QStringLiteral("VEntry"), val("name", name) + val("v_name", "Title of " + name)
                                                        + val("v_path", folder));
    return xml + "</vdir>";
}

// Both ends are included, and a from above to gives an empty list.
inline QStringList numbered(const QString &pattern, int from, int to)
{
    QStringList names;
    // Pads to two digits: 1 to 16 with "img%1.png" gives "img01.png" up to "img16.png".
    for (int n = from; n <= to; ++n)
        names << pattern.arg(n, 2, 10, QLatin1Char('0'));
    return names;
}

// The fixture site in root (the folder holding web_project.xml): 16 images and 4 files, 5 pages
// (2 albums of 7 photos on the third, 5 images on the second, a text on the first), 1 template
// named by two pages. The file "notes.txt" has no virtual-folder entry.
inline bool writeSite(const QString &root, bool multiLang = false)
{
    // Paths are made by plain joining, so root must end with a slash. From here on ok carries the
    // result: after the first failure the remaining writes are skipped and the function returns
    // false.
    bool ok = TestSupport::writeFile(root + "web_project.xml",
                                     multiLang ? "<project><multilanguage><support_multilanguage val=\"true\"/><languages>"
                                                 "<OBJECT val=\"de\"/><OBJECT val=\"it\"/></languages></multilanguage></project>"
                                               : "<project><multilanguage><support_multilanguage val=\"false\"/>"
                                                 "</multilanguage></project>");
    const QStringList images = numbered(QStringLiteral("img%1.png"), 1, 16);
    // The content is the file's own name repeated, so the images differ from one another:
    // "img01.png" gives 9 x 20 = 180 bytes. They are not real pictures.
    for (const QString &image : images)
        ok = ok && TestSupport::writeFile(root + "resources/images/" + image, image.toUtf8().repeated(20));
    ok = ok && TestSupport::writeFile(root + "resources/images/$virtual_dir_vdir_my_images.xml", virtualDir(images, "photos/"));
    const QStringList files = {"a.pdf", "b.pdf", "c.zip", "notes.txt"};
    for (const QString &file : files)
        ok = ok && TestSupport::writeFile(root + "resources/tolvane_files/" + file, "content of " + file.toUtf8());
    ok = ok && TestSupport::writeFile(root + "resources/tolvane_files/$virtual_dir_vdir_my_files.xml",
                                      virtualDir({"a.pdf", "b.pdf", "c.zip"}, "docs/"));

    const QString pages = root + "web_pages/";
    QByteArray fiveImages;
    // The literal 0 in the pattern makes the same names as numbered does, which holds for
    // one-digit numbers only.
    for (int n = 1; n <= 5; ++n)
        fiveImages += imageObject(QStringLiteral("img0%1.png").arg(n));
    // The albums split images 1 to 14 into 7 and 7, and the gallery uses 1 to 5 again, so 15 and
    // 16 are on no page. Of the pages, only home.wpml has a virtual-folder entry.
    ok = ok && TestSupport::writeFile(pages + "home.wpml", pageXml("Home", "main.wtpl", textObject("", "<sl_text_04>Hello")))
        && TestSupport::writeFile(pages + "gallery.wpml", pageXml("Gallery", "main.wtpl", fiveImages))
        && TestSupport::writeFile(pages + "albums.wpml",
                                  pageXml("Albums", "", albumObject("albums/summer", numbered("img%1.png", 1, 7))
                                                            + albumObject("albums/winter", numbered("img%1.png", 8, 14))))
        && TestSupport::writeFile(pages + "contact.wpml", pageXml("Contact", "", QByteArray()))
        && TestSupport::writeFile(pages + "legal.wpml", pageXml("Legal", "", QByteArray()))
        && TestSupport::writeFile(pages + "main.wtpl", pageXml("Main", "", textObject("", "<sl_text_04>Footer")))
        && TestSupport::writeFile(pages + "$virtual_dir_vdir_pages.xml", virtualDir({"home.wpml"}, "top/"))
        && TestSupport::writeFile(pages + "$virtual_dir_vdir_templates.xml", virtualDir({"main.wtpl"}, "tpl/"));
    // The FTP and SQL parts have different hosts, ports and logins (port 2222 against 3307), so a
    // value read from the wrong part shows up in a comparison.
    const QString settings = QStringLiteral(
        "<settings><custom_connexion_settings><ftp_settings><vfs_protocol val=\"4\"/><host val=\"sftp.example.org\"/>"
        "<port val=\"2222\"/><passive_mode val=\"true\"/><login val=\"olduser\"/><password val=\"a1b2c3d4e5f6\"/>"
        "<path val=\"/www/\"/></ftp_settings><internet_adress val=\"http://www.example.org\"/><sql_settings>"
        "<sql_host val=\"db.example.org\"/><sql_port val=\"3307\"/><sql_database val=\"olddb\"/>"
        "<sql_login val=\"dbuser\"/><sql_password val=\"0a0b0c0d\"/></sql_settings></custom_connexion_settings>"
        "</settings>");
    return ok && TestSupport::writeFile(root + "connexion_settings.xml", settings.toUtf8());
}

// Changing to parent first makes the entries start with folderName rather than with a full path; a
// relative zipPath is therefore taken from parent too. If the archive exists already, zip adds to
// it, and older entries stay.
inline bool zipFolder(const QString &parent, const QString &folderName, const QString &zipPath, bool folderEntries)
{
    // With -D the zip has no entries for the folders themselves, so a reader must derive them from
    // the file paths.
    const QString options = folderEntries ? QStringLiteral("-r -q") : QStringLiteral("-r -q -D");
    const TestSupport::ProcessResult result = TestSupport::run(
        QStringLiteral("sh"), {"-c", QStringLiteral("cd '%1' && zip %2 '%3' '%4'").arg(parent, options, zipPath, folderName)});
    // The && in the command makes a failed cd count as a failure here as well.
    return result.exitCode == 0;
}

} // namespace OlderFormatSite
