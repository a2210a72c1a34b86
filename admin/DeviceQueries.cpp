/*
 * Runs one blocking command per call and returns its result code together with the record that
 * command filled in.
 */
#include "admin/DeviceQueries.h"

#include "admin/CInfoCommand.h"
#include "admin/CVerCommand.h"

namespace DeviceQueries {

Info info(const QString &ip)
{
    Info answer;
    answer.result = CInfoCommand(ip).queryInfo(&answer.record);
    return answer;
}

Version version(const QString &ip)
{
    Version answer;
    answer.result = CVerCommand(ip).queryVersion(&answer.record);
    return answer;
}

} // namespace DeviceQueries
