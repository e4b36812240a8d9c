#pragma once

// Pieces of the synthetic two-language sites the generation benches build.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace BenchSite {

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

} // namespace BenchSite
