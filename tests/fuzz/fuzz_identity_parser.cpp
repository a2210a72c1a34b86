// Feeds arbitrary bytes to the identity record parser and checks the record it accepts.
#include "link/CIdentityParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    BroadCastFindDevRetDef record;
    if (!CIdentityParser::parse(bytes, &record))
        return 0;
    if (record.code.size() != 3 || record.ip.size() > CIdentityParser::kMaxIp ||
        record.devType.size() > CIdentityParser::kMaxType || record.netMode < -999 ||
        record.netMode > 9999 || record.marker != QLatin1String("no_use_#DBG_001"))
        std::abort();
    // Whatever was accepted came from one "#...$" stretch of the input.
    if (!bytes.contains('#') || !bytes.contains('$') ||
        !bytes.contains(record.ip.toLatin1() + ':' + record.devType.toLatin1() + ','))
        std::abort();
    return 0;
}
