/*
 * Writes a fixed set of sample NC programs under a root folder. populate walks a table of paths,
 * builds each text with program, and saves it with write, which creates missing parent folders. It
 * stops at the first failure with *error set. Running it again overwrites the same files with
 * identical content.
 */
#include "SamplePopulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool SamplePopulator::populate(const QString &root, QString *error)
{
    if (!QDir().mkpath(root)) {
        *error = QStringLiteral("cannot create %1").arg(root);
        return false;
    }
    // A path with slashes lands in subfolders. passes sets the number of cutting moves and so the
    // file size.
    const struct
    {
        const char *path;
        int number;
        const char *title;
        int passes;
    } files[] = {
        {"O1234", 1234, "FACE MILL", 6},
        {"PROG1.NC", 1, "DRILL PATTERN", 12},
        {"NC/O2001.NC", 2001, "POCKET 40X20", 20},
        {"NC/O2002.NC", 2002, "CONTOUR FINISH", 30},
        {"NC/JOB1/O3001", 3001, "ROUGH", 40},
        {"NC/JOB1/O3002", 3002, "FINISH", 25},
        {"SUB/O9001.NC", 9001, "TOOL CHANGE MACRO", 3},
        {"EDM/WIRE01.NC", 5101, "WIRE PATH", 50},
    };
    for (const auto &f : files) {
        if (!write(root + QLatin1Char('/') + QLatin1String(f.path),
                   program(f.number, QLatin1String(f.title), f.passes), error))
            return false;
    }
    // 60000 passes make the one large file.
    if (!write(root + QStringLiteral("/BIG/O8000.NC"),
               program(8000, QStringLiteral("3D SURFACE"), 60000), error))
        return false;
    // EMPTY is created with nothing in it; the result is whether that folder exists.
    return QDir().mkpath(root + QStringLiteral("/EMPTY"));
}

QByteArray SamplePopulator::program(int number, const QString &title, int passes)
{
    // The number is padded to at least four digits: 1 becomes "O0001", while 12345 stays as is.
    // The title is converted to Latin-1.
    QByteArray text = "%\nO" + QByteArray::number(number).rightJustified(4, '0') + " (" +
                      title.toLatin1() +
                      ")\nG21 G90 G40 G80 G17\nT1 M06\nG54 G00 X0 Y0\n"
                      "S2400 M03\nG43 H01 Z25.0 M08\n";
    for (int i = 0; i < passes; ++i) {
        // Depth repeats in cycles of 20 passes: i=0 gives -0.500, i=19 gives -10.000, and i=20
        // gives -0.500 again. X runs 10..99 and Y runs 5..64.
        const double depth = -0.5 * (i % 20 + 1);
        text += "G01 Z" + QByteArray::number(depth, 'f', 3) + " F300\nG01 X" +
                QByteArray::number(10.0 + i % 90, 'f', 3) + " Y" +
                QByteArray::number(5.0 + (i * 7) % 60, 'f', 3) + " F800\n";
    }
    text += "G00 Z50.0 M09\nM05\nG28 G91 Z0\nM30\n%\n";
    return text;
}

bool SamplePopulator::write(const QString &path, const QByteArray &data, QString *error)
{
    // The parent folder is resolved to an absolute path, so relative roots work too.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
