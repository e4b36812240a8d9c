#pragma once

// The storage that XmlDocument fills and XmlElement walks: nodes by index, each with its
// first child and next sibling, attributes in one array.

#include <QPair>
#include <QString>

#include <vector>

struct XmlNodeRecord
{
    QString name;
    int firstChild = -1;
    int nextSibling = -1;
    int firstAttribute = 0;
    int attributeCount = 0;
    // False for a text, comment or instruction: readers step over those.
    bool element = true;
};

struct XmlDocumentData
{
    std::vector<XmlNodeRecord> nodes;
    std::vector<QPair<QString, QString>> attributes;
    int root = -1;
};
