#pragma once

#include <QString>

// Fills a storage folder with sample NC programs for demonstrations: "O1234" without an
// extension, "PROG1.NC", a few folders with programs and one larger file.
class SamplePopulator
{
public:
    static bool populate(const QString &root, QString *error);

private:
    static QByteArray program(int number, const QString &title, int passes);
    static bool write(const QString &path, const QByteArray &data, QString *error);
};
