#pragma once

#include <QString>

// Device type code ("A1", "A6", ...) -> type number -> display name and icon.
class CUdiskType
{
public:
    static constexpr int Unknown = 255;

    explicit CUdiskType(const QString &code);
    explicit CUdiskType(int number);

    int type() const { return m_type; }
    // The code a device reports for the type ("A6"); empty for a number no code has.
    QString code() const;
    QString name() const;

    // Whether a code is one this client knows.
    static bool isKnownCode(const QString &code) { return CUdiskType(code).type() != Unknown; }

private:
    QString m_text;
    int m_type = Unknown;
};

// Resource path of the icon for a type number.
QString udiskTypeIconPath(int number);
