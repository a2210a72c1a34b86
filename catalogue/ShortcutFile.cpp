/*
 * Reads and writes a shortcut as a small XML document: a sortcut_configs root holding one text
 * element per field. read() fills a Fields map from whatever children it finds, while write()
 * emits a fixed set of keys in a fixed order.
 */
#include "catalogue/ShortcutFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ShortcutFile {

bool read(const QString &path, Fields *fields)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("sortcut_configs"))
        return false;
    while (xml.readNextStartElement())
        fields->insert(xml.name().toString(), xml.readElementText());
    // A document that breaks partway still leaves the fields read before the error in *fields.
    return !xml.hasError();
}

bool write(QIODevice *device, const Fields &fields)
{
    // Only these seven keys are written, in this order; any other entries in fields are left out.
    static const char *const order[] = {"ver", "static", "udisk_uid", "ip", "path", "name", "uid"};
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("sortcut_configs"));
    for (const char *key : order)
        xml.writeTextElement(QLatin1String(key), fields.value(QLatin1String(key)));
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

} // namespace ShortcutFile
