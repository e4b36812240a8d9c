#pragma once

#include "zarncommon/Utils/TypeUtils.h"
#include "zarncommon/zarncommon_global.h"

#include <QString>
#include <QStringList>

#include <type_traits>

// One error: the enumeration it belongs to (domain), its value, the path it travelled up the
// Errorable chain, where it was raised and the value's name. Default-constructed: no error.
class ZARNCOMMON_EXPORT ErrorableCode
{
public:
    ErrorableCode();
    ErrorableCode(const ErrorableCode &other);
    ErrorableCode(ErrorableCode &&other) noexcept;
    ErrorableCode &operator=(const ErrorableCode &other);
    ErrorableCode &operator=(ErrorableCode &&other) noexcept;
    ~ErrorableCode();

    // Domain from the enumeration's plain C++ name ("HTTPCurl::Error"); location "file:line"
    // when both are given.
    template<typename Enum, typename = std::enable_if_t<std::is_enum<Enum>::value>>
    ErrorableCode(Enum value, const QString &enumText, const QString &file = QString(),
                  int line = 0)
        : mDomain(TypeUtils::name<Enum>().remove(QStringLiteral("enum ")))
        , mCode(static_cast<int>(value))
        , mEnumText(enumText)
    {
        if (!file.isEmpty() && line != 0)
            mLocation = QStringLiteral("%1:%2").arg(file).arg(line);
    }

    bool isValid() const;
    const QString &enumText() const;

    void addCallStep(const QString &step);
    // Each step gets " (NE)" appended: it names a QObject above the Errorable chain.
    void addCallStepsNE(const QStringList &steps);

    QString errorMessage() const;
    QString overriddenErrorMessage() const;
    QString toString(bool withStack) const;

    // Domain and code only; ordering is by the text domain + decimal code.
    bool operator==(const ErrorableCode &other) const;
    bool operator<(const ErrorableCode &other) const;

private:
    QString key() const;

    QString mDomain;
    qint32 mCode = -1;
    QStringList mCallSteps;
    QString mLocation;
    QString mEnumText;
};
